/*
 * Filters a key for the value edits: digits and backspace always pass, the sign and separator only
 * once.
 */
#include "Znnumberkey.h"

#include "SysUtils.h"

char FilterNumberKey(char Key, const std::string& Text, bool DecimalAllowed) {
    if (Key == 8 || (Key >= '0' && Key <= '9')) return Key;
    const bool single = Key == '-' || (DecimalAllowed && Key == DecimalSeparator);
    return single && Text.find(Key) == std::string::npos ? Key : 0;
}
