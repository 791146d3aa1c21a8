// The key filter of the value edits.
#pragma once

#include <string>

// Key as a value edit takes it, given the edit's whole Text: backspace (8), "-" and the digits
// pass, and with DecimalAllowed the locale's decimal separator; "-" and the separator only while
// Text holds none (anywhere, selected or not). Every other key becomes 0.
char FilterNumberKey(char Key, const std::string& Text, bool DecimalAllowed);
