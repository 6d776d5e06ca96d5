// The platform's vocabulary on Windows: its own headers, and the one name
// of the class library they lack. Their function-name macros (SendMessage,
// LoadString, AppendMenu, DefWindowProc...) rename the layer's members of
// the same names in every translation unit alike, as they do for the class
// library itself.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// The class library's help command.
#ifndef ID_HELP
#define ID_HELP 0xE146
#endif
