#include "support/temp_hive.h"

#include <sddl.h>

#include "platform/native_registry.h"
#include "support/test.h"

namespace {

OwnedKey Create(HKEY parent, const std::wstring& path, DWORD options = 0) {
  HKEY key = nullptr;
  REQUIRE(RegCreateKeyExW(parent, path.c_str(), 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &key,
                          nullptr) == ERROR_SUCCESS);
  return OwnedKey(key);
}

OwnedKey Open(HKEY parent, const std::wstring& path) {
  HKEY key = nullptr;
  RegOpenKeyExW(parent, path.c_str(), 0, KEY_READ, &key);
  return OwnedKey(key);
}

void SetAccess(HKEY key, REGSAM denied) {
  const std::wstring denial = denied ? L"(D;;" + std::to_wstring(denied) + L";;;WD)" : L"";
  const std::wstring text = L"D:" + denial + L"(A;;KA;;;WD)";
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  CHECK(ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1,
                                                             &descriptor, nullptr));
  CHECK(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS);
  LocalFree(descriptor);
}

std::wstring NewPath() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return L"Software\\twfhrwsu-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(now.QuadPart);
}

}  // namespace

std::ostream& operator<<(std::ostream& stream, const RegistryValue& value) {
  stream << "type " << value.type << ":";
  for (const char byte : value.bytes) stream << ' ' << (byte & 0xFF);
  return stream;
}

std::string BytesOf(const std::wstring& text) {
  return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)};
}

TempHive::TempHive() : path(NewPath()), owner_(Create(HKEY_CURRENT_USER, path)) {
  root = owner_.Get();
}

TempHive::~TempHive() {
  if (overridden_) RegOverridePredefKey(overridden_, nullptr);
  for (const OwnedKey& key : denied_) SetAccess(key.Get(), 0);
  for (const OwnedKey& link : links_) DeleteOpenKey(link.Get());
  RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
}

void TempHive::StandInFor(HKEY predefined) {
  REQUIRE(RegOverridePredefKey(predefined, root) == ERROR_SUCCESS);
  overridden_ = predefined;
}

OwnedKey TempHive::MakeKey(const std::wstring& key) const {
  return Create(root, key);
}

void TempHive::Put(const std::wstring& key, const std::wstring& name,
                   const RegistryValue& value) const {
  // RegSetValueExW would store a NUL that it finds right behind a text.
  const std::string guarded = value.bytes + "\xFF\xFF";
  REQUIRE(RegSetValueExW(MakeKey(key).Get(), name.c_str(), 0, value.type,
                         reinterpret_cast<const BYTE*>(guarded.data()),
                         static_cast<DWORD>(value.bytes.size())) == ERROR_SUCCESS);
}

void TempHive::MakeLink(const std::wstring& key, const std::wstring& target) {
  links_.push_back(Create(root, key, REG_OPTION_CREATE_LINK));
  if (target.empty()) return;
  const std::string name = BytesOf(std::wstring(NativeKeyName(root).Text()) + L"\\" + target);
  REQUIRE(RegSetValueExW(links_.back().Get(), L"SymbolicLinkValue", 0, REG_LINK,
                         reinterpret_cast<const BYTE*>(name.data()),
                         static_cast<DWORD>(name.size())) == ERROR_SUCCESS);
}

void TempHive::Deny(const std::wstring& key, REGSAM rights) {
  denied_.push_back(MakeKey(key));
  SetAccess(denied_.back().Get(), rights);
}

RegistryValue TempHive::Get(const std::wstring& key, const std::wstring& name) const {
  const OwnedKey opened = Open(root, key);
  RegistryValue value = {};
  DWORD size = 0;
  if (RegQueryValueExW(opened.Get(), name.c_str(), nullptr, &value.type, nullptr, &size)) {
    return kAbsent;
  }
  value.bytes.resize(size);
  RegQueryValueExW(opened.Get(), name.c_str(), nullptr, nullptr,
                   reinterpret_cast<BYTE*>(value.bytes.data()), &size);
  return value;
}

bool TempHive::Has(const std::wstring& key) const {
  return static_cast<bool>(Open(root, key));
}

std::wstring TempHive::Outline(const std::wstring& key) const {
  const OwnedKey opened = Open(root, key);
  std::wstring outline;
  wchar_t name[MAX_PATH];
  for (DWORD index = 0;; ++index) {
    DWORD length = MAX_PATH;
    if (RegEnumValueW(opened.Get(), index, name, &length, nullptr, nullptr, nullptr, nullptr))
      break;
    outline += L" "s + name;
  }
  for (DWORD index = 0; !RegEnumKeyW(opened.Get(), index, name, MAX_PATH); ++index) {
    outline += L" "s + name + L"(" + Outline(key.empty() ? name : key + L"\\" + name) + L")";
  }
  return outline.empty() ? outline : outline.substr(1);
}
