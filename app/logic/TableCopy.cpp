/*
 * Drives the table-copy command through callbacks, so the code itself touches no user interface
 * and no table. For each source point the order is fixed: an information notice if the point was
 * moved, one question per listed duplicate, then the copy. Any Cancel or failed copy ends the
 * whole walk.
 */
#include "TableCopy.h"

#include "ReceiverModels.h"
#include "TableTexts.h"

std::vector<std::string>
CopyReceivers(const std::function<std::vector<int32_t>(const char* receiver)>& modesOf) {
    std::vector<std::string> receivers;
    // modesOf is asked once per model name, and a model is kept only if it has modes.
    for (const char* name : ReceiverModels)
        if (!modesOf(name).empty()) receivers.emplace_back(name);
    return receivers;
}

TAlignedFrequency AlignToRange(int64_t hz, int64_t min, int64_t max) {
    // The notice names both the original frequency and the limit it was moved to.
    const auto moved = [hz](const char* relation, int64_t limit) {
        const std::string text = FormatFrequency(limit);
        return TAlignedFrequency{limit, "Frequency " + FormatFrequency(hz) + relation + text +
                                            ").\nThis frequency will be aligned to " + text + "."};
    };
    // max is tested first, so with min above max a frequency above max still goes to max.
    if (hz > max) return moved(" is grater than maximum frequency (", max);
    if (hz < min) return moved(" is less than minimum frequency (", min);
    return {hz, {}};
}

std::string ReplaceQuestion(int64_t hz) {
    return "Table entry for frequency " + FormatFrequency(hz) +
           " already exist for this mode.\nReplace it?";
}

void CopySourcePoints(const std::vector<int64_t>& sources, int64_t min, int64_t max,
                      const TCopySteps& steps) {
    for (const int64_t source : sources) {
        const TAlignedFrequency target = AlignToRange(source, min, max);
        if (!target.Notice.empty()) steps.Inform(target.Notice);
        bool copy = true;
        // Listed is fetched again for every source point, so points copied earlier in the walk
        // count as duplicates.
        for (const int64_t listed : steps.Listed()) {
            if (listed != target.Hz) continue;
            const TReplaceAnswer answer = steps.AskReplace(ReplaceQuestion(target.Hz));
            if (answer == TReplaceAnswer::Cancel) return;
            // A No is final for this point: a later Yes for another duplicate does not restore the
            // copy.
            if (answer == TReplaceAnswer::No) copy = false;
        }
        // The point is read from its original source frequency and written at the aligned one.
        if (copy && !steps.CopyPoint(source, target.Hz)) return;
    }
}
