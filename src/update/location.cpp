/*
 * Builds the path of TwLiveUpdate.exe beside the running executable and tests whether something
 * has that name, each function resting on the one above it.
 */
#include "update/location.h"

#include <shlwapi.h>
#include <strsafe.h>
#include <twfhrwsu/twfhrwsu.h>

#include "platform/bounded_text.h"
#include "platform/module_file_name.h"

BOOL GetExeDirectory(wchar_t* buffer, DWORD capacity) {
  const ModuleFileName executable(nullptr);
  const std::wstring_view folder = executable.Folder();
  return !folder.empty() && CopyText(buffer, capacity, folder.data(), folder.size());
}

BOOL GetUpdateProgramPath(wchar_t* buffer, DWORD capacity) {
  // If the name does not fit, the buffer keeps a cut path and the result is FALSE.
  return GetExeDirectory(buffer, capacity) &&
         SUCCEEDED(StringCchCatW(buffer, capacity, L"TwLiveUpdate.exe"));
}

BOOL IsUpdateProgramPresent() {
  wchar_t program[kUpdateProgramPathCapacity];
  return GetUpdateProgramPath(program, ARRAYSIZE(program)) && PathFileExistsW(program);
}

int IsLiveUpdateAvailable() {
  return IsUpdateProgramPresent();
}
