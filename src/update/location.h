#pragma once

#include <windows.h>

/// The capacity within which the update program's path is tested and the quick check started.
constexpr DWORD kUpdateProgramPathCapacity = 261;

/// Writes the folder of the process's executable, with its trailing backslash.
/// A folder that does not fit empties `buffer`; a name that can't be read, or that holds no
/// backslash, leaves it untouched. Both give FALSE.
BOOL GetExeDirectory(wchar_t* buffer, DWORD capacity);

/// Writes the path that the update program has beside the executable, whether it is there or not.
BOOL GetUpdateProgramPath(wchar_t* buffer, DWORD capacity);

/// Whether the update program's name exists beside the executable. A folder of that name counts.
BOOL IsUpdateProgramPresent();
