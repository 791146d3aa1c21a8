// The table-copy command as pure logic: the receivers of ReceiverModels a table holds, a source
// frequency moved into the receiver's range with the information text about it, the question
// before a listed point is replaced, and the walk over the source points that asks, copies or
// ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The names of ReceiverModels, in their order, for which the table holds at least one mode.
std::vector<std::string>
CopyReceivers(const std::function<std::vector<int32_t>(const char* receiver)>& modesOf);

// A source frequency moved to the nearest limit of min..max; Notice is the text of the
// information box shown when it was moved, empty when it lay inside.
struct TAlignedFrequency {
    int64_t Hz = 0;
    std::string Notice;
};
TAlignedFrequency AlignToRange(int64_t hz, int64_t min, int64_t max);

// The question asked before the listed point at hz is replaced.
std::string ReplaceQuestion(int64_t hz);

enum class TReplaceAnswer { Yes, No, Cancel };

// What the walk over the source points needs of the program.
struct TCopySteps {
    std::function<void(const std::string& text)> Inform;
    std::function<TReplaceAnswer(const std::string& question)> AskReplace;
    // The own points as listed at this moment (the list is reloaded after each copied point).
    std::function<std::vector<int64_t>()> Listed;
    // Reads the point at `source` and stores it at `target`; false when that failed (the
    // failure has been reported), which ends the walk.
    std::function<bool(int64_t source, int64_t target)> CopyPoint;
};

// For each source point in order: moves it into min..max (informing), asks about every listed
// point at the same frequency (No skips the point, Cancel ends the walk), then copies it.
void CopySourcePoints(const std::vector<int64_t>& sources, int64_t min, int64_t max,
                      const TCopySteps& steps);
