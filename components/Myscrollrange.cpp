/*
 * Implements the range arithmetic without signed overflow. Each setter clamps in a fixed order to
 * keep Min <= Max, 0 <= Length <= Max - Min and Min <= Position <= Max - Length. Sums are compared
 * through overflow-checked helpers and spans are taken as unsigned distances. PlaceThumb and
 * DragDelta convert between values and pixels with a 128-bit multiply-divide, so extreme ranges
 * scale without wrapping.
 */
#include "Myscrollrange.h"

namespace {

// b - a as an unsigned count (a <= b).
uint64_t Distance(int64_t a, int64_t b) {
    // Unsigned wraparound gives the exact span even above INT64_MAX; for example, INT64_MIN to
    // INT64_MAX gives 2^64 - 1.
    return static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
}

// a + b > c, exactly.
bool SumAbove(int64_t a, int64_t b, int64_t c) {
    int64_t s;
    // On overflow the true sum lies beyond every int64, so it is above c exactly when b is
    // positive.
    if (__builtin_add_overflow(a, b, &s)) return b > 0;
    return s > c;
}

int64_t SaturatedAdd(int64_t a, int64_t b) {
    int64_t s;
    if (__builtin_add_overflow(a, b, &s)) return b > 0 ? INT64_MAX : INT64_MIN;
    return s;
}

int64_t SaturatedSub(int64_t a, int64_t b) {
    int64_t s;
    if (__builtin_sub_overflow(a, b, &s)) return b < 0 ? INT64_MAX : INT64_MIN;
    return s;
}

// floor(a x b / d) for d > 0 through a 128-bit product; saturated at UINT64_MAX.
uint64_t MulDiv(uint64_t a, uint64_t b, uint64_t d) {
    // Splits both factors into 32-bit halves and adds the four partial products into a 128-bit
    // value hi:lo.
    const uint64_t aLo = a & 0xFFFFFFFF, aHi = a >> 32, bLo = b & 0xFFFFFFFF, bHi = b >> 32;
    const uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    const uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFF) + (hl & 0xFFFFFFFF);
    const uint64_t lo = (middle << 32) | (ll & 0xFFFFFFFF);
    const uint64_t hi = hh + (lh >> 32) + (hl >> 32) + (middle >> 32);
    // The quotient fits in 64 bits only when hi < d.
    if (hi >= d) return UINT64_MAX; // the quotient needs more than 64 bits
    uint64_t q = 0, r = hi;
    // Long division of hi:lo by d, one bit at a time. carry catches a remainder shifted past 64
    // bits, which is then certainly at least d.
    for (int bit = 63; bit >= 0; --bit) {
        const bool carry = r >> 63;
        r = (r << 1) | ((lo >> bit) & 1);
        q <<= 1;
        if (carry || r >= d) {
            r -= d;
            q |= 1;
        }
    }
    return q;
}

// Pixels x Part / Whole truncated toward zero, saturated to the signed 64-bit range.
int64_t Scale(int64_t Pixels, uint64_t Part, uint64_t Whole) {
    const uint64_t magnitude =
        MulDiv(Pixels < 0 ? 0 - static_cast<uint64_t>(Pixels) : Pixels, Part, Whole);
    if (Pixels >= 0) return magnitude > INT64_MAX ? INT64_MAX : static_cast<int64_t>(magnitude);
    return magnitude > static_cast<uint64_t>(INT64_MAX) ? INT64_MIN
                                                        : -static_cast<int64_t>(magnitude);
}

} // namespace

bool TScrollRange::SetMin(int64_t v) {
    if (v == FMin) return false;
    FMin = v;
    // Raising Min pulls Max and Position up, then shortens Length so the span still ends by Max.
    if (FMax < FMin) FMax = FMin;
    if (FPosition < FMin) FPosition = FMin;
    if (SumAbove(FPosition, FLength, FMax)) FLength = FMax - FPosition;
    return true;
}

bool TScrollRange::SetMax(int64_t v) {
    if (v == FMax) return false;
    FMax = v;
    if (FMax < FMin) FMin = FMax;
    if (SumAbove(FPosition, FLength, FMax)) {
        // Position := Max - Length; below Min the whole range becomes the visible span.
        if (static_cast<uint64_t>(FLength) > Distance(FMin, FMax)) {
            FLength = FMax - FMin;
            FPosition = FMin;
        } else {
            FPosition = FMax - FLength;
        }
    }
    return true;
}

bool TScrollRange::SetLength(int64_t v) {
    if (v < 0) v = 0;
    if (static_cast<uint64_t>(v) > Distance(FMin, FMax)) v = FMax - FMin;
    // The span is moved back so it still ends by Max.
    if (SumAbove(FPosition, v, FMax)) FPosition = FMax - v;
    if (v == FLength) return false;
    FLength = v;
    return true;
}

bool TScrollRange::SetPos(int64_t v) {
    if (v < FMin) v = FMin;
    // Clamps to Min first, then to Max - Length. For example, with 0..100 and Length 20,
    // SetPos(95) gives 80.
    if (SumAbove(v, FLength, FMax)) v = FMax - FLength;
    if (v == FPosition) return false;
    FPosition = v;
    return true;
}

bool TScrollRange::SetDelta(int64_t d) {
    // The sum saturates, so a huge delta clamps instead of wrapping.
    return SetPos(SaturatedAdd(FPosition, d));
}

bool TScrollRange::SetRange(int64_t min, int64_t max) {
    if (max < min) return false;
    FMin = min;
    FMax = max;
    // Saturates when the span is above INT64_MAX.
    FLength = SaturatedSub(max, min);
    FPosition = min;
    return true;
}

bool TScrollRange::ThumbHidden() const {
    // The thumb is hidden for an empty range, or when the span covers it exactly from Min to Max.
    return FMin == FMax ||
           (FPosition == FMin && Distance(FPosition, FMax) == static_cast<uint64_t>(FLength));
}

TThumbSpan PlaceThumb(const TScrollRange& r, int FreePixels, int Origin, int End, int MinSize) {
    const uint64_t whole = Distance(r.Min(), r.Max());
    // a and b are the pixel offsets of the span's start and end from Origin.
    const int64_t a = Scale(FreePixels, Distance(r.Min(), r.Position()), whole);
    const int64_t b = Scale(
        FreePixels, Distance(r.Min(), r.Position()) + static_cast<uint64_t>(r.Length()), whole);
    TThumbSpan span{static_cast<int>(Origin + a), static_cast<int>(b - a)};
    if (b - a < MinSize) {
        span.Size = MinSize;
        // Only a thumb raised to MinSize is pushed back so it ends at End.
        if (span.Start + span.Size > End) span.Start = End - span.Size;
    }
    return span;
}

int64_t DragDelta(const TScrollRange& r, int Moved, int FreePixels) {
    if (FreePixels <= 0) return 0;
    // movable is how far Position can travel; for example, 0..100 with Length 20 gives 80.
    const uint64_t movable = Distance(r.Min(), r.Max()) - static_cast<uint64_t>(r.Length());
    return Scale(Moved, movable, FreePixels);
}
