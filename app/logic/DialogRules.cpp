/*
 * Throws the class library's Exception with the dialog's message when a typed level, fill value or
 * offset leaves its range; AddedFrequency rounds high frequencies down.
 */
#include "DialogRules.h"

#include "Exceptions.h"

namespace {

// Written as "not >= min" so that NaN is rejected too.
bool OutOfRange(double v, double min, double max) {
    return v > max || !(v >= min);
}

} // namespace

void CheckEditedLevel(double level) {
    if (OutOfRange(level, -140, 0)) throw Exception("dBm value is out of range -140 - 0");
}

void CheckFillValue(double value, bool fillMode) {
    if (fillMode && OutOfRange(value, -140, 0)) throw Exception("Value out of range -140 - 0");
    if (!fillMode && OutOfRange(value, -140, 140)) throw Exception("Value out of range -140 - 140");
}

int64_t AddedFrequency(int64_t hz) {
    // Integer division drops the last digit: 2147000015 becomes 2147000010, while 2147000000
    // itself is kept.
    return hz > 2147000000 ? hz / 10 * 10 : hz;
}
