// The test program as a host process.
#pragma once

#include <windows.h>

#include <string>

#include "platform/owners.h"

/// The full Windows path of something that the build made, such as `bin\twfhrwsu.dll`.
std::wstring Built(const std::wstring& relativePath);

/// The folder of the test program, without a trailing backslash.
std::wstring HostFolder();

/// The number of kernel objects that the process has open, registry keys and searches included.
int OpenHandleCount();

/// Loads a library by its full path, its imports from the same folder. It has to load.
OwnedLibrary Load(const std::wstring& path);

FARPROC RequireExport(HMODULE library, const char* name);

/// The function that `library` exports under the name and type of the declared `function`.
#define EXPORT_OF(library, function)       \
  reinterpret_cast<decltype(&(function))>( \
      reinterpret_cast<void*>(RequireExport(library, #function)))

/// A copy of a built file in the host's folder, for as long as this object lives.
class FileBesideHost {
 public:
  FileBesideHost(const std::wstring& built, const std::wstring& name);
  FileBesideHost(const FileBesideHost&) = delete;
  FileBesideHost& operator=(const FileBesideHost&) = delete;
  ~FileBesideHost();

  const std::wstring path;
};
