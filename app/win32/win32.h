#pragma once
// The Windows headers; the preamble they want (lean, no min/max, wide names) is set for every
// Windows target in the top CMakeLists.txt.
#include <windows.h>
