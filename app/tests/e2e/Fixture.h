#pragma once
// levelbench started as its tests start it: on a steered session, up to its main window, with the
// receivers listed or the demonstration device open; its call log waited on and counted; ended
// through its Close button.

#include "Levelbench.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// A started levelbench; `form` is null when the step it was started to never came.
struct Running {
    std::unique_ptr<Process> process;
    HWND form = nullptr;
    MainWindow Main() const { return MainWindow(form); }
    // Ends the program through its Close button: its exit code, nullopt when it still runs.
    std::optional<DWORD> Exit() const;
};

// levelbench started on the session (from `programFolder`, with the variable changes), its main
// window shown.
Running StartToMainWindow(const Session& session, const Environment& changes = {},
                          const std::string& programFolder = BinFolder());
// The same, and the receivers listed.
Running StartListed(const Session& session, const Environment& changes = {},
                    const std::string& programFolder = BinFolder());
// Opens the first receiver listed, the demonstration device: true once the plug-in was told the
// tuned frequency.
bool OpenDemoDevice(const Running& r, const Session& session);
// levelbench started with the demonstration device open and its live level running.
Running StartWithDemoDevice(const Session& session);

// The stand-ins' box "K727 stand-in" of a steered call (steering key message_box), once shown.
std::optional<MessageBoxView> WaitForStandInBox(const Process& process);

// Every value of the program's key, by name; a value that is no integer as nullopt.
using StoredValues = std::map<std::string, std::optional<int>>;
StoredValues ProgramKeyValues();
// Stores a mode and a frequency of the demonstration device and of receiver K7A01234, as earlier
// closes would have; returns them.
StoredValues StoreEarlierReceiverValues();

// The log's prefixes of the radio library's calls on a receiver (its list aside).
inline const std::vector<std::string> kRadioCalls{
    "K7Open(",           "K7GetEEP(",          "K7GetInfo(",           "SetPower(",
    "SetAGC(",           "SetAtten(",          "SetFrequency(",        "GetFrequency(",
    "CloseRadioDevice(", "K7GetInternalRSSI(", "GetRawSignalStrength("};

// The lines of the call log that start with `prefix`.
int CountLines(const std::vector<std::string>& log, const std::string& prefix);
bool HasLine(const std::vector<std::string>& log, const std::string& prefix);
// Waits until the session's log holds at least `count` lines that start with `prefix`.
bool WaitForLog(const Session& session, const std::string& prefix, int count = 1);

} // namespace e2e
