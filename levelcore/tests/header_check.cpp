// levelcore.h compiled as C++: the same uses as header_check.c.
#include "header_check.c"
