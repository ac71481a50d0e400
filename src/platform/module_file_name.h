#pragma once

#include <windows.h>

#include <string_view>

#include "platform/owners.h"

/// The whole file name of a module, however long. Windows cuts a name to fit the buffer it is
/// given, and the folder of a cut name is some ancestor of the true one. Never throws.
class ModuleFileName {
 public:
  using Reader = DWORD(WINAPI*)(HMODULE module, wchar_t* buffer, DWORD capacity);

  /// A null `module` names the executable of the process.
  explicit ModuleFileName(HMODULE module, Reader read = GetModuleFileNameW);
  ModuleFileName(const ModuleFileName&) = delete;
  ModuleFileName& operator=(const ModuleFileName&) = delete;

  /// Empty when the name could not be read in full.
  std::wstring_view Path() const { return path_; }

  /// The path up to and including its last backslash; empty when it has none.
  std::wstring_view Folder() const { return path_.substr(0, path_.rfind(L'\\') + 1); }

 private:
  wchar_t usual_[MAX_PATH + 1];
  OwnedBlock<wchar_t> long_;
  std::wstring_view path_;
};
