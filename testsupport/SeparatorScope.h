#pragma once

#include "SysUtils.h"

// Sets the decimal separator for one test and restores the previous one afterwards.
class SeparatorScope {
public:
    explicit SeparatorScope(char c) : FSaved(DecimalSeparator) { DecimalSeparator = c; }
    ~SeparatorScope() { DecimalSeparator = FSaved; }

private:
    char FSaved;
};
