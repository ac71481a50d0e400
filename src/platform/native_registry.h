// The two things about registry keys that Win32 offers no way to ask for.
#pragma once

#include <windows.h>

#include <string_view>

#include "platform/owners.h"

/// Deletes the very key that a handle names, also a link. Negative on failure.
extern "C" LONG NTAPI NtDeleteKey(HANDLE key);

/// The one true name of an open key, such as `\REGISTRY\MACHINE\SOFTWARE`, whatever root, spelling
/// or link it was reached by. `key` must not be a predefined root. Never throws.
class NativeKeyName {
 public:
  explicit NativeKeyName(HKEY key);

  /// Empty when the name can't be had, as for a key on another machine.
  std::wstring_view Text() const { return text_; }

 private:
  OwnedBlock<wchar_t> record_;
  std::wstring_view text_;
};
