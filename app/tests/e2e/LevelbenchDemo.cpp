// The demonstration of levelbench on the simulated receiver, for a machine without a display of
// its own: the calibration session of the tests run once (the demonstration device opened, a new
// table, 7.1 MHz added, three generator levels stored against their live readings, the levels
// between and around them interpolated, the table saved), a picture of the program after each
// step, then the saved table correcting the live reading. Writes the pictures and the CAL file into
// the folder given.
//
//     levelbench_demo.exe <output folder>
#include "Operator.h"

#include <cstdio>

using namespace e2e;

namespace {

// The rectangle around the program's visible windows.
RECT ProgramArea(DWORD processId) {
    RECT area{};
    for (HWND window : TopLevelWindows(processId)) {
        RECT r{};
        GetWindowRect(window, &r);
        UnionRect(&area, &area, &r);
    }
    return area;
}

class Pictures {
public:
    Pictures(std::string folder, DWORD processId)
        : folder_(std::move(folder)), processId_(processId) {}

    void Take(const std::string& step) {
        const Image picture = SettledPicture();
        char number[8];
        std::snprintf(number, sizeof number, "%02d-", ++count_);
        std::string name = number + step;
        for (char& c : name)
            if (c == ' ' || c == '.') c = '-';
        const std::string path = folder_ + "\\" + name + ".bmp";
        if (SaveBmp(picture, path)) std::printf("  %s\n", path.c_str());
    }

private:
    // The screen follows the program's drawing with a delay: the picture is taken once it stays
    // the same for a moment (or after three seconds, the live reading moving on meanwhile).
    Image SettledPicture() const {
        Image last = CaptureScreen(ProgramArea(processId_)), now;
        WaitUntil(
            [&] {
                Sleep(250);
                now = CaptureScreen(ProgramArea(processId_));
                const bool same = now.pixels == last.pixels;
                last = now;
                return same;
            },
            3000);
        return last;
    }

    std::string folder_;
    DWORD processId_;
    int count_ = 0;
};

int Failed(const Operator& op) {
    std::fprintf(stderr, "The demonstration stopped: %s\n", op.Failure().c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: levelbench_demo <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string file = folder + "\\demonstration.cal";
    DeleteFileA(file.c_str());

    Session session("demonstration");
    Operator op(session);
    if (!op.Ready()) return Failed(op);
    Pictures pictures(folder, op.Program().process->Id());
    std::printf("Pictures of each step:\n");
    const SessionPlan plan{"7.1", 7100000, {"-85", "-65", "-42.5"}, file, true};
    std::vector<StoredLevel> stored;
    if (!RunCalibrationSession(op, session, plan, stored,
                               [&](const std::string& step) { pictures.Take(step); }))
        return Failed(op);

    // The saved table is open: the gauge shows the calibrated level of the live reading.
    session.Steer(GeneratorSteering("-65"));
    pictures.Take("corrected at -65 dBm");
    if (!op.Exit()) return Failed(op);

    std::printf("Levels stored at %s (7.1 MHz):\n", file.c_str());
    for (const StoredLevel& s : stored)
        std::printf("  raw %3d: %s dBm\n", s.raw, s.level.c_str());
    std::printf("and the levels between and around them interpolated.\n");
    return 0;
}
