#pragma once
// levelbench's calibration-table workflow as its operator drives it from outside: the table
// commands of the main window and their file dialogs, the add-frequency dialog, the translation-
// table editor with its live highlight, and the edit-value dialog. Each step waits for what the
// program shows before it goes on, and returns false, with what was missing in Failure(), when
// that never comes. The session test and the demonstration run the same steps.

#include "TableDriver.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

// How a level cell of the editor is opened for editing.
enum class EditBy { DoubleClick, Enter };

class Operator {
public:
    // levelbench started in the session's folder, with the demonstration device opened and its
    // live level running.
    explicit Operator(const Session& session);
    Operator(const Operator&) = delete;
    Operator& operator=(const Operator&) = delete;

    bool Ready() const { return running_.form != nullptr; }
    const std::string& Failure() const { return failure_; }
    const Running& Program() const { return running_; }
    HWND Form() const { return running_.form; }
    MainWindow Main() const { return running_.Main(); }

    bool NewTable();
    bool OpenTable(const std::string& file);
    bool SaveTable(const std::string& file);
    // Add, the frequency typed into the add-frequency dialog in megahertz and confirmed with
    // Enter; the receiver is tuned to it.
    bool AddFrequency(const std::string& megahertz, long long hz);
    // Edit of the selected point: the editor shows.
    bool OpenEditor();
    // The raw reading whose cell the editor highlights, read from its pixels; -1 when none.
    int HighlightedRaw() const;
    // The highlighted raw reading once it has moved more than a step's wander away from `other`
    // (the reading before the signal changed; none when -1) and stays the same over several
    // reads: the live reading follows a new signal only with the next spectrum blocks. -1 when
    // it does not settle.
    int SettledHighlightedRaw(int other = -1);
    // Types `level` into the edit-value dialog of `raw`'s level cell, opened by `by`, and
    // confirms it with Enter: the dialog closes.
    bool EditLevel(int raw, const std::string& level, EditBy by);
    // The editor's Interpolate: the levels around and between the set ones are filled, which
    // shows once raw 0's cell holds `lowestLevel` (the set level of the lowest raw reading, in
    // dBm as typed).
    bool Interpolate(const std::string& lowestLevel);
    bool ConfirmEditor(); // OK: the editor closes
    // The program's Close button: the program ends with exit code 0 without asking.
    bool Exit();
    // The editor's Graph button: the graph window shows.
    bool ShowGraph();
    HWND Editor() const { return editor_; }
    HWND Graph() const { return graph_; }

private:
    bool Fail(const std::string& what);
    HWND Grid() const; // the editor's grid T

    const Session& session_;
    Running running_;
    HWND editor_ = nullptr;
    HWND graph_ = nullptr;
    std::string failure_;
};

// One level typed in the editor: the generator's level and the raw reading it gave.
struct StoredLevel {
    std::string level; // as typed, in dBm
    int raw = -1;
};

// A calibration session on the demonstration device: New, Add `megahertz`; the editor opened;
// for each generator level the stand-in's generator set to it, the raw reading the editor
// highlights read and the level typed into its cell (by double click first, then by Enter and
// double click in turn); Interpolate when the plan asks for it; OK; Save as `file`. `stored` gets
// the levels in order; `afterStep` is called with a short name after each step (the demonstration
// takes its pictures there).
struct SessionPlan {
    std::string megahertz;
    long long hz = 0;
    std::vector<std::string> generatorLevels; // dBm, as the operator types them
    std::string file;
    bool interpolate = false; // the levels between and around the typed ones filled before OK
};
bool RunCalibrationSession(Operator& op, const Session& session, const SessionPlan& plan,
                           std::vector<StoredLevel>& stored,
                           const std::function<void(const std::string& step)>& afterStep = {});

// The steering that sets the stand-in's generator to `level` dBm.
std::string GeneratorSteering(const std::string& level);

} // namespace e2e
