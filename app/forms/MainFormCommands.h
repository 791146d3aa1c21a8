// Commands of the main form that have no visible control: the form takes them as WM_COMMAND with
// this id and no control window (as a menu or an accelerator sends a command). The copy
// command's button is never shown, so this is the only way to it; it runs only while its button
// is enabled and the form takes input, as a click on the button would.
#pragma once

inline constexpr unsigned short kCopyCommandId = 0x7307;
