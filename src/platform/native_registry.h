// What Win32 offers no way to do with registry keys.
#pragma once

#include <windows.h>

#include <string_view>

#include "platform/owners.h"

/// Whether `key` is a root such as HKEY_CURRENT_USER, which is a number and not a real handle.
bool IsPredefinedKey(HKEY key);

/// Deletes the very key that a handle names. `RegDeleteKeyExW` would delete a link's target.
LSTATUS DeleteOpenKey(HKEY key);

/// The one true name of an open key, such as `\REGISTRY\MACHINE\SOFTWARE`, whatever root, spelling
/// or link it was reached by. Never throws.
class NativeKeyName {
 public:
  explicit NativeKeyName(HKEY key);

  /// Empty when the name can't be had, as for a key on another machine.
  std::wstring_view Text() const { return text_; }

  /// Whether this key is `other` or lies below it. False when either name is unknown.
  bool IsWithin(const NativeKeyName& other) const;
  bool IsSameAs(const NativeKeyName& other) const {
    return text_.size() == other.text_.size() && IsWithin(other);
  }

  /// The path that leads from `ancestor` down to this key; null unless this key lies below it.
  const wchar_t* PathFrom(const NativeKeyName& ancestor) const;

 private:
  OwnedBlock<wchar_t> record_;
  std::wstring_view text_;  // A NUL follows it in the record.
};
