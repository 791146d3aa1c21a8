// The program's title: the main window's caption, the application's title and the title of its
// error boxes.
#pragma once

inline const char* const ProgramTitle = "V-Eruve Zorararoda for QV-K727";
