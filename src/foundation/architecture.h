// The machine's processor architecture, and the registry views that depend on it.
#pragma once

#include <windows.h>

/// The `view` argument of the registry functions. Any other number means the default view.
enum RegistryView : int { kDefaultView = 0, k32BitView = 1, k64BitView = 2 };

/// Gives the machine's own PROCESSOR_ARCHITECTURE value. Without kernel32.dll loaded, the result
/// is FALSE and the value is the one that this process sees.
BOOL GetNativeProcessorArchitecture(WORD* architecture);

BOOL IsArchitectureX86();
/// IA64, ALPHA64 or AMD64. ARM64 does not count.
BOOL IsArchitecture64Bit();
BOOL IsArchitectureIA32OnWin64();

/// `access` with the flag that selects `view`, on the architectures that the last two tests name.
REGSAM AddRegistryViewFlag(REGSAM access, int view);
