/*
 * Makes "a.bc" from the two version words: major and minor from the first word's halves, then the
 * second word's high half with no dot before it.
 */
#include "FileVersionText.h"

std::string FileVersionText(uint32_t fileVersionMS, uint32_t fileVersionLS) {
    return std::to_string(fileVersionMS >> 16) + "." + std::to_string(fileVersionMS & 0xFFFF) +
           std::to_string(fileVersionLS >> 16);
}
