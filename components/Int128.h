// TInt128: a signed 128-bit integer for the exact products and sums of 64-bit frequencies
// (the 32-bit build has no native 128-bit type). Arithmetic wraps modulo 2^128; the values the
// components use stay far inside the range.
#pragma once

#include <cstdint>

class TInt128 {
public:
    constexpr TInt128(int64_t v = 0) : FHi(v < 0 ? ~uint64_t(0) : 0), FLo(uint64_t(v)) {}

    friend TInt128 operator+(TInt128 a, TInt128 b);
    friend TInt128 operator-(TInt128 a, TInt128 b) { return a + -b; }
    friend TInt128 operator*(TInt128 a, TInt128 b);
    TInt128 operator-() const;
    friend bool operator==(TInt128 a, TInt128 b) { return a.FHi == b.FHi && a.FLo == b.FLo; }
    friend bool operator<(TInt128 a, TInt128 b);
    friend bool operator>(TInt128 a, TInt128 b) { return b < a; }
    friend bool operator<=(TInt128 a, TInt128 b) { return !(b < a); }
    friend bool operator>=(TInt128 a, TInt128 b) { return !(a < b); }

    bool Negative() const { return FHi >> 63; }
    // Quotient truncated toward zero and remainder with the sign of the dividend; d != 0.
    TInt128 Div(int64_t d) const;
    int64_t Rem(int64_t d) const;
    // Remainder with the sign of the divisor (d > 0: 0 <= result < d).
    int64_t FloorRem(int64_t d) const;

    bool FitsInt64() const;
    // The value, or the nearest end of the 64-bit or 32-bit range.
    int64_t ToInt64() const;
    int ToInt() const;

private:
    // |value| as an unsigned 128-bit pair, divided by d > 0; returns the remainder.
    static uint64_t DivMagnitude(uint64_t& hi, uint64_t& lo, uint64_t d);
    uint64_t FHi, FLo;
};
