/*
 * Implements TInt128 as two's-complement high and low 64-bit halves. Addition, negation and
 * multiplication work on the halves with explicit carries and wrap modulo 2^128. Division by a
 * 64-bit value runs an unsigned bit-by-bit long division on the magnitude and applies the signs
 * afterwards. The narrowing conversions saturate at the ends of the target range.
 */
#include "Int128.h"

namespace {

// The full 128-bit product of two unsigned 64-bit values.
void MultiplyWide(uint64_t a, uint64_t b, uint64_t& hi, uint64_t& lo) {
    // Splitting into 32-bit halves keeps each partial product within 64 bits.
    const uint64_t aLo = a & 0xFFFFFFFF, aHi = a >> 32, bLo = b & 0xFFFFFFFF, bHi = b >> 32;
    const uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    // Each of the three terms is below 2^32, so their sum cannot overflow; its upper part carries
    // into hi.
    const uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFF) + (hl & 0xFFFFFFFF);
    lo = (middle << 32) | (ll & 0xFFFFFFFF);
    hi = hh + (lh >> 32) + (hl >> 32) + (middle >> 32);
}

} // namespace

TInt128 operator+(TInt128 a, TInt128 b) {
    TInt128 r;
    r.FLo = a.FLo + b.FLo;
    // The low sum wrapped exactly when it came out smaller than an operand, and that wrap is the
    // carry into the high half.
    r.FHi = a.FHi + b.FHi + (r.FLo < a.FLo ? 1 : 0);
    return r;
}

TInt128 TInt128::operator-() const {
    TInt128 r;
    // Invert and add 1; the +1 carries into the high half only when the low half was 0.
    r.FLo = ~FLo + 1;
    r.FHi = ~FHi + (r.FLo == 0 ? 1 : 0);
    return r;
}

TInt128 operator*(TInt128 a, TInt128 b) {
    TInt128 r;
    MultiplyWide(a.FLo, b.FLo, r.FHi, r.FLo);
    // The high-by-high product lands wholly above bit 127, so only the low 64 bits of the cross
    // terms matter.
    r.FHi += a.FHi * b.FLo + a.FLo * b.FHi;
    return r;
}

bool operator<(TInt128 a, TInt128 b) {
    // The high halves carry the sign, so they are compared as signed; the low halves are compared
    // as unsigned.
    if (a.FHi != b.FHi) return int64_t(a.FHi) < int64_t(b.FHi);
    return a.FLo < b.FLo;
}

uint64_t TInt128::DivMagnitude(uint64_t& hi, uint64_t& lo, uint64_t d) {
    uint64_t rest = 0, qHi = 0, qLo = 0;
    for (int bit = 127; bit >= 0; --bit) {
        // If rest's top bit is set before the shift, the shifted value is at least 2^64 > d, so
        // the subtraction must be taken; the unsigned wrap then still leaves the right remainder.
        const bool carry = rest >> 63;
        const uint64_t next = bit >= 64 ? (hi >> (bit - 64)) & 1 : (lo >> bit) & 1;
        rest = (rest << 1) | next;
        const bool take = carry || rest >= d;
        if (take) rest -= d;
        if (bit >= 64)
            qHi |= uint64_t(take) << (bit - 64);
        else
            qLo |= uint64_t(take) << bit;
    }
    hi = qHi;
    lo = qLo;
    return rest;
}

TInt128 TInt128::Div(int64_t d) const {
    const TInt128 magnitude = Negative() ? -*this : *this;
    TInt128 q = magnitude;
    // 0 - uint64_t(d) gives |d| even for INT64_MIN, where negating d as int64_t would overflow.
    DivMagnitude(q.FHi, q.FLo, d < 0 ? 0 - uint64_t(d) : uint64_t(d));
    return Negative() != (d < 0) ? -q : q;
}

int64_t TInt128::Rem(int64_t d) const {
    const TInt128 magnitude = Negative() ? -*this : *this;
    uint64_t hi = magnitude.FHi, lo = magnitude.FLo;
    const uint64_t rest = DivMagnitude(hi, lo, d < 0 ? 0 - uint64_t(d) : uint64_t(d));
    // |rest| < |d|, so it fits.
    return Negative() ? int64_t(0 - rest) : int64_t(rest);
}

int64_t TInt128::FloorRem(int64_t d) const {
    const int64_t r = Rem(d);
    // For example, Rem of -7 by 3 is -1; the signs differ, so the result is -1 + 3 = 2.
    return r != 0 && ((r < 0) != (d < 0)) ? int64_t(uint64_t(r) + uint64_t(d)) : r;
}

bool TInt128::FitsInt64() const {
    // The value fits when the high half is the sign extension of the low half.
    return FHi == (int64_t(FLo) < 0 ? ~uint64_t(0) : 0);
}

int64_t TInt128::ToInt64() const {
    if (FitsInt64()) return int64_t(FLo);
    return Negative() ? INT64_MIN : INT64_MAX;
}

int TInt128::ToInt() const {
    const int64_t v = ToInt64();
    return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : int(v);
}
