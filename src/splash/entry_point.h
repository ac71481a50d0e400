// The border between the two ABIs, and so a C function.
#pragma once

#include <windows.h>

/// Loads TWSU.DLL 12.1.0, from the folder of `searchModule` or else by the system's search, calls
/// its function `entryPoint` with `argument`, and frees it again. Gives that function's answer, or
/// 0 when the library is missing or refused or has no such function.
extern "C" int CallSplashEntryPoint(HINSTANCE searchModule, const char* entryPoint, void* argument);
