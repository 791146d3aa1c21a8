/*
 * Reduces the double-size face to its final size, clips needle end points to a box, and turns a
 * needle drawn at three times the size into frame pixels weighted by coverage. Every function
 * reaches pixels only through the row accessor it is passed and keeps no state of its own.
 */
#include "Mysmeterpixels.h"

#include <algorithm>
#include <cmath>

// Working in place holds only in increasing order: target row k and pixel p never pass source rows
// 2k, 2k + 1 and columns 2p, 2p + 1, so no source pixel is overwritten before it is read.
void ReduceTwoByTwo(const TRowAccess& Row, int Width, int Height) {
    for (int k = 0; k < Height; ++k) {
        const uint32_t* upper = Row(2 * k);
        const uint32_t* lower = Row(2 * k + 1);
        uint32_t* target = Row(k);
        for (int p = 0; p < Width; ++p) {
            const uint32_t sources[4] = {upper[2 * p], upper[2 * p + 1], lower[2 * p],
                                         lower[2 * p + 1]};
            uint32_t out = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                uint32_t sum = 0;
                for (uint32_t s : sources)
                    sum += (s >> shift) & 0xFF;
                // Example: blue bytes 10, 20, 30 and 41 sum to 101, giving 25.
                out |= (sum / 4) << shift;
            }
            target[p] = out;
        }
    }
}

bool ClipSegment(int& X0, int& Y0, int& X1, int& Y1, int Left, int Top, int Right, int Bottom) {
    // Liang-Barsky in doubles.
    const double dx = double(X1) - X0, dy = double(Y1) - Y0;
    double t0 = 0, t1 = 1;
    auto edge = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    // Example: (-10, 0)-(10, 0) clipped to 0..5: the left edge raises t0 to 0.5 and the right edge
    // lowers t1 to 0.75, giving (0, 0)-(5, 0).
    if (!edge(-dx, double(X0) - Left) || !edge(dx, double(Right) - X0) ||
        !edge(-dy, double(Y0) - Top) || !edge(dy, double(Bottom) - Y0))
        return false;
    const double x0 = X0, y0 = Y0;
    X1 = int(std::lround(x0 + t1 * dx));
    Y1 = int(std::lround(y0 + t1 * dy));
    X0 = int(std::lround(x0 + t0 * dx));
    Y0 = int(std::lround(y0 + t0 * dy));
    return true;
}

std::vector<TNeedleCell> NeedleCells(const TRowAccess& Row, int Width, int Height, int OriginX,
                                     int OriginY) {
    std::vector<TNeedleCell> cells;
    // The bounds stop at Height - 1 and Width - 1, so a cell starting on the last row or column is
    // never visited; the min calls keep partial cells inside the bitmap.
    for (int y = 0; y < Height - 1; y += 3) {
        for (int x = 0; x < Width - 1; x += 3) {
            uint32_t sum = 0;
            for (int row = y; row < std::min(y + 3, Height); ++row) {
                const uint32_t* pixels = Row(row);
                for (int col = x; col < std::min(x + 3, Width); ++col)
                    sum += pixels[col] & 0xFFFFFF;
            }
            if (sum > 0) cells.push_back({x / 3 + OriginX, y / 3 + OriginY, sum});
        }
    }
    return cells;
}

uint32_t CoveredColour(uint32_t Colour, uint32_t Sum) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= (((Colour >> shift) & 0xFF) * Sum / 2295) << shift;
    return out;
}
