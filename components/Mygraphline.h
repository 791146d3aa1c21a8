// TmyGraphLine: one line of the sweep graph, its samples on the graph's frequency grid (sample
// i belongs to Start + i x Step) with its colour, scale, name and units.
#pragma once

#include "Graphics.h"

#include <cstdint>
#include <string>
#include <vector>

class TmyGraphLine {
public:
    // Room for Capacity + 1 samples (a capacity below 1 becomes 1), none stored. Throws
    // std::bad_alloc when the samples cannot be allocated.
    TmyGraphLine(int32_t Capacity, const std::string& Name, TColor Colour);

    TColor Colour;
    bool Alternative = false; // on the alternative scale (AltMin..AltMax)
    int32_t Capacity;         // the highest sample index the line holds
    int32_t Length = 0;       // samples stored: indexes 0 to Length - 1
    int32_t Position = 0;     // kept for the owner; the graph does not use it
    std::string Name, Units;
    std::vector<double> Samples;
    bool Show = true;
};
