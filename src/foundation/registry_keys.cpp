#include "foundation/registry_keys.h"

namespace {

OpenedKey Adopt(HKEY key, LSTATUS status) {
  return {OwnedKey(status == ERROR_SUCCESS ? key : nullptr), status};
}

}  // namespace

OpenedKey OpenKey(HKEY root, const wchar_t* path, REGSAM access, int view, DWORD options) {
  HKEY key = nullptr;
  const LSTATUS status =
      RegOpenKeyExW(root, path, options, AddRegistryViewFlag(access, view), &key);
  return Adopt(key, status);
}

OpenedKey CreateKey(HKEY root, const wchar_t* path, int view) {
  HKEY key = nullptr;
  const LSTATUS status =
      RegCreateKeyExW(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      AddRegistryViewFlag(KEY_ALL_ACCESS, view), nullptr, &key, nullptr);
  return Adopt(key, status);
}
