// Feeds arbitrary bytes to LoadCALFile; whatever loads is saved, loaded again and compared.
#include "calformat.h"
#include "fuzz_support.h"

#include <string>

using namespace levelcore;
using namespace levelcore::fuzz;

namespace {

// The name that a receiver line written for `name` reads back as: the text after "{" up to "}"
// or to the end of the line, line end included, kept to 7 characters.
std::string reloadedName(const std::string& name) {
    // Builds the receiver line as Writer::receiverLine does, but keeps a line end in the name as a
    // plain LF, which is what a written CR LF reads back as.
    std::string line = "{" + name + " receiver}";
    // Cuts at the first LF and keeps it, since the reader takes the text after it as a line of its
    // own: "AB\nC" gives "{AB\n".
    line = line.substr(0, line.find('\n') == std::string::npos ? line.size() : line.find('\n') + 1);
    return line
        .substr(1, line.find('}') == std::string::npos ? std::string::npos : line.find('}') - 1)
        .substr(0, 7);
}

// Both tables come from reading files, so their modes are only -1 to 7 and none is skipped on
// reload; entries are compared pairwise in list order.
void checkReloaded(const CalTable& saved, const CalTable& loaded) {
    check(saved.receivers.size() == loaded.receivers.size(), "receiver count");
    for (std::size_t r = 0; r < saved.receivers.size(); ++r) {
        const ReceiverEntry& a = *saved.receivers[r];
        const ReceiverEntry& b = *loaded.receivers[r];
        check(reloadedName(a.receiverName) == b.receiverName, "receiver name");
        check(a.modes.size() == b.modes.size(), "mode count");
        for (std::size_t m = 0; m < a.modes.size(); ++m) {
            check(a.modes[m]->modeId == b.modes[m]->modeId, "mode id");
            const auto& ea = a.modes[m]->entries();
            const auto& eb = b.modes[m]->entries();
            check(ea.size() == eb.size(), "entry count");
            for (std::size_t e = 0; e < ea.size(); ++e) {
                check(ea[e]->frequency == eb[e]->frequency, "frequency");
                check(ea[e]->dbmTenths == eb[e]->dbmTenths, "levels");
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Made once and reused by every input, so each run overwrites the same two files.
    static const WorkFolder folder;
    static const std::string input = folder.file("input.cal");
    static const std::string output = folder.file("output.cal");

    writeFile(input, reinterpret_cast<const char*>(data), size);
    const CALHandle loaded = LoadCALFile(input.c_str());
    if (loaded < 0) {
        // Once the file opens, the only way loading can fail is CAL_ERR_LOAD.
        check(loaded == CAL_ERR_LOAD, "a file that opens fails only for want of a receiver");
        return 0;
    }
    check(SaveCALFile(loaded, output.c_str()) == CAL_OK, "save");
    const CALHandle reloaded = LoadCALFile(output.c_str());
    check(reloaded >= 0, "reload");
    const CalTable& saved = *tableList().find(loaded);
    // The points are compared only when every saved line fits in one piece; a longer line would be
    // read back as several lines.
    if (linesFitOnePiece(formatCAL(saved))) checkReloaded(saved, *tableList().find(reloaded));
    // Both tables are freed so that no tables pile up across runs.
    Unload(reloaded);
    Unload(loaded);
    return 0;
}
