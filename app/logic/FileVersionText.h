// The version text of the About box: from a file version a.b.c.d (the two double words of the
// fixed file information) it shows "a.bc"; the build number d is not shown.
#pragma once

#include <cstdint>
#include <string>

std::string FileVersionText(uint32_t fileVersionMS, uint32_t fileVersionLS);
