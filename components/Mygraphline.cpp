/*
 * Sizes a graph line's samples to its clamped capacity plus one.
 */
#include "Mygraphline.h"

#include <algorithm>

TmyGraphLine::TmyGraphLine(int32_t Capacity, const std::string& Name, TColor Colour)
    : Colour(Colour), Capacity(std::max(Capacity, 1)), Name(Name) {
    Samples.resize(size_t(this->Capacity) + 1);
}
