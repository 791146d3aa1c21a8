// The receiver models whose points the table-information and copy dialogs look for in a table,
// in the order they are listed. Entry 15 is the program's own receiver.
#pragma once

#include <array>

inline constexpr int kReceiverModelCount = 24;
// Each name has 7 characters and a terminating zero.
extern const std::array<char[8], kReceiverModelCount> ReceiverModels;
