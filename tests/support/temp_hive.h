#pragma once

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/owners.h"

struct RegistryValue {
  DWORD type;
  std::string bytes;

  bool operator==(const RegistryValue&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const RegistryValue& value);

/// The bytes of a text, with no NUL but those that it holds.
std::string BytesOf(const std::wstring& text);

/// A new, empty registry key of the test's own, removed afterwards. Paths are relative to it.
class TempHive {
 public:
  TempHive();
  TempHive(const TempHive&) = delete;
  TempHive& operator=(const TempHive&) = delete;
  ~TempHive();

  /// Makes a predefined root stand for this key from now on.
  void StandInFor(HKEY predefined);

  OwnedKey MakeKey(const std::wstring& key) const;
  void Put(const std::wstring& key, const std::wstring& name, const RegistryValue& value) const;
  /// `target` need not exist. An empty one leaves the link unfinished.
  void MakeLink(const std::wstring& key, const std::wstring& target);
  /// Really denies `rights` on the key to everyone.
  void Deny(const std::wstring& key, REGSAM rights);

  /// Has the type REG_NONE and the bytes "absent" when there is no such value.
  RegistryValue Get(const std::wstring& key, const std::wstring& name) const;
  bool Has(const std::wstring& key) const;
  /// The names of everything below `key`, like `A(v B())` for a key with a value and a subkey.
  std::wstring Outline(const std::wstring& key = L"") const;

  /// Where the key is under HKEY_CURRENT_USER.
  const std::wstring path;
  HKEY root;

 private:
  OwnedKey owner_;
  HKEY overridden_ = nullptr;
  std::vector<OwnedKey> links_;
  std::vector<OwnedKey> denied_;
};

inline const RegistryValue kAbsent = {REG_NONE, "absent"};
