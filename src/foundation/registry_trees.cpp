#include "foundation/registry_trees.h"

#include <cstring>
#include <cwchar>
#include <set>
#include <string>

#include "foundation/registry_keys.h"
#include "platform/allocation.h"
#include "platform/bounded_text.h"
#include "platform/native_registry.h"

namespace {

// The registry's own limits.
constexpr DWORD kKeyNameCapacity = 256;
constexpr DWORD kValueNameCapacity = 16384;
constexpr int kDeepestLevel = 512;

constexpr LSTATUS kUnspecifiedFailure = 1;

// A name with a NUL inside would be taken for a shorter one by every call that follows.
bool IsUsableName(const wchar_t* name, DWORD length) {
  return std::wcslen(name) == length;
}

LSTATUS ReadSubKeyName(HKEY key, DWORD index, wchar_t (&name)[kKeyNameCapacity]) {
  DWORD length = kKeyNameCapacity;
  const LSTATUS status =
      RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
  return status != ERROR_SUCCESS || IsUsableName(name, length) ? status : ERROR_INVALID_NAME;
}

/// One pass over the names of a key's subkeys. The first is read at once.
class SubKeyNames {
 public:
  explicit SubKeyNames(HKEY key) : key_(key) { status_ = ReadSubKeyName(key, 0, name_); }

  bool AtEnd() const { return status_ == ERROR_NO_MORE_ITEMS; }

  /// Calls `visit` with each name, until that or the enumeration fails.
  template <typename Visit>
  LSTATUS ForEach(Visit visit) {
    for (DWORD next = 1; status_ == ERROR_SUCCESS; status_ = ReadSubKeyName(key_, next++, name_)) {
      if (const LSTATUS status = visit(name_)) return status;
    }
    return AtEnd() ? ERROR_SUCCESS : status_;
  }

 private:
  HKEY key_;
  LSTATUS status_;
  wchar_t name_[kKeyNameCapacity];
};

bool NamesWholeHive(HKEY root, const wchar_t* path) {
  return IsPredefinedKey(root) && (!path || path[std::wcsspn(path, L"\\")] == L'\0');
}

bool IsLink(HKEY key) {
  DWORD type = REG_NONE;
  return RegQueryValueExW(key, L"SymbolicLinkValue", nullptr, &type, nullptr, nullptr) ==
             ERROR_SUCCESS &&
         type == REG_LINK;
}

struct Deletion {
  LSTATUS status;
  bool opened;
};

Deletion DeleteTree(HKEY root, const wchar_t* path, int view) {
  if (NamesWholeHive(root, path)) return {ERROR_INVALID_PARAMETER, false};
  const OpenedKey key = OpenKey(root, path, KEY_ALL_ACCESS, view, REG_OPTION_OPEN_LINK);
  if (!key) return {key.status, false};

  // Each deletion brings the next subkey to the front. One that stays makes the last step fail.
  wchar_t name[kKeyNameCapacity];
  while (ReadSubKeyName(key.Get(), 0, name) == ERROR_SUCCESS) {
    if (DeleteTree(key.Get(), name, view).status != ERROR_SUCCESS) break;
  }
  if (IsLink(key.Get())) return {DeleteOpenKey(key.Get()), true};

  // A key that is open and yet not found by name is a link that was never given a target.
  const LSTATUS status = RegDeleteKeyExW(root, path ? path : L"", AddRegistryViewFlag(0, view), 0);
  return {status == ERROR_FILE_NOT_FOUND ? DeleteOpenKey(key.Get()) : status, true};
}

/// One copy, with the buffers that all its values pass through.
class TreeCopy {
 public:
  /// A source key that the copy is inside of.
  struct Level {
    const Level* parent;
    int depth;
    const NativeKeyName& name;
  };

  LSTATUS Key(HKEY source, HKEY target, const Level* parent = nullptr) {
    const LSTATUS status = Values(source, target);
    return status != ERROR_SUCCESS ? status : SubKeys(source, target, parent);
  }

  LSTATUS Values(HKEY source, HKEY target) {
    for (DWORD index = 0;; ++index) {
      LSTATUS status = ReadValue(source, index);
      if (status == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
      if (status == ERROR_SUCCESS) status = WriteValue(target);
      if (status != ERROR_SUCCESS) return status;
    }
  }

  LSTATUS SubKeys(HKEY source, HKEY target, const Level* parent = nullptr) {
    // Most keys have no subkeys; they can't lead in a circle, and are spared asking for names.
    SubKeyNames names(source);
    if (names.AtEnd()) return ERROR_SUCCESS;

    const NativeKeyName sourceName(source);
    const NativeKeyName targetName(target);
    if (targetName.IsSameAs(sourceName)) return ERROR_SUCCESS;
    if (targetName.IsWithin(sourceName)) return ERROR_INVALID_PARAMETER;
    const Level level = {parent, parent ? parent->depth + 1 : 0, sourceName};
    if (ClosesCircle(level)) return ERROR_CANT_RESOLVE_FILENAME;

    return names.ForEach([&](const wchar_t* name) {
      const OpenedKey from = OpenKey(source, name, KEY_ALL_ACCESS);
      if (!from) return from.status;
      const OpenedKey to = CreateKey(target, name);
      return to ? Key(from.Get(), to.Get(), &level) : to.status;
    });
  }

 private:
  // RegSetValueExW stores a NUL that it finds right behind a text, so something else is put there.
  static constexpr size_t kGuardSize = sizeof(wchar_t);

  static bool ClosesCircle(const Level& level) {
    for (const Level* above = level.parent; above; above = above->parent) {
      if (above->name.IsSameAs(level.name)) return true;
    }
    return level.depth >= kDeepestLevel;  // For keys whose names can't be had.
  }

  LSTATUS ReadValue(HKEY key, DWORD index) {
    for (;;) {
      if (!name_ || !data_) return ERROR_NOT_ENOUGH_MEMORY;
      DWORD length = kValueNameCapacity;
      DWORD type = REG_NONE;
      DWORD size = capacity_;
      const LSTATUS status =
          RegEnumValueW(key, index, name_.Get(), &length, nullptr, &type, data_.Get(), &size);
      type_ = type;
      size_ = size;
      if (status == ERROR_SUCCESS && !IsUsableName(name_.Get(), length)) return ERROR_INVALID_NAME;
      if (status != ERROR_MORE_DATA || size_ <= capacity_) return status;
      capacity_ = size_;
      data_ = TryAllocate<BYTE>(capacity_ + kGuardSize);
    }
  }

  LSTATUS WriteValue(HKEY key) {
    std::memset(data_.Get() + size_, 0xFF, kGuardSize);
    return RegSetValueExW(key, name_.Get(), 0, type_, data_.Get(), size_);
  }

  DWORD type_ = REG_NONE;
  DWORD size_ = 0;
  DWORD capacity_ = 1024;
  OwnedBlock<wchar_t> name_ = TryAllocate<wchar_t>(kValueNameCapacity);
  OwnedBlock<BYTE> data_ = TryAllocate<BYTE>(capacity_ + kGuardSize);
};

/// Opens a key that is about to be written to. A link whose target is missing gives
/// ERROR_INVALID_PARAMETER: it is not found, yet creating it would create that target, anywhere.
OpenedKey OpenLanding(HKEY root, const wchar_t* path, REGSAM access) {
  OpenedKey key = OpenKey(root, path, access);
  if (key.status == ERROR_FILE_NOT_FOUND &&
      OpenKey(root, path, access, kDefaultView, REG_OPTION_OPEN_LINK).status !=
          ERROR_FILE_NOT_FOUND) {
    key.status = ERROR_INVALID_PARAMETER;
  }
  return key;
}

/// The deepest key above `path` that exists: the one under which `path` would be created.
OpenedKey OpenNearestParent(HKEY root, const wchar_t* path) {
  const size_t capacity = (path ? std::wcslen(path) : 0) + 1;
  const auto parent = TryAllocate<wchar_t>(capacity);
  if (!parent) return {{}, ERROR_NOT_ENOUGH_MEMORY};
  CopyText(parent.Get(), capacity, path);
  while (wchar_t* separator = std::wcsrchr(parent.Get(), L'\\')) {
    *separator = L'\0';
    OpenedKey key = OpenLanding(root, parent.Get(), KEY_QUERY_VALUE);
    if (key || key.status == ERROR_INVALID_PARAMETER) return key;
  }
  return OpenKey(root, L"", KEY_QUERY_VALUE);
}

/// A copy upwards lands on its source when that holds its own path from the target again, as `A\B`
/// holds `B` when it is copied to `A` and `A\B\B` exists.
LSTATUS CheckNoOverlap(HKEY source, const NativeKeyName& sourceName,
                       const NativeKeyName& targetName) {
  const wchar_t* path = sourceName.PathFrom(targetName);
  if (!path) return ERROR_SUCCESS;
  const LSTATUS status = OpenKey(source, path, KEY_READ).status;
  if (status == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
  return status == ERROR_SUCCESS ? ERROR_INVALID_PARAMETER : status;
}

/// The existing keys that a move would merge into. Since links in the target can lead anywhere,
/// each has to be seen to lie outside the source and to receive no more than one source key.
class Landings {
 public:
  explicit Landings(const NativeKeyName& doomed) : doomed_(doomed) {}

  LSTATUS Check(HKEY source, HKEY target, int depth = 0) {
    if (depth >= kDeepestLevel) return ERROR_CANT_RESOLVE_FILENAME;
    if (const LSTATUS status = Claim(NativeKeyName(target))) return status;
    return SubKeyNames(source).ForEach([&](const wchar_t* name) -> LSTATUS {
      const OpenedKey to = OpenLanding(target, name, KEY_READ);
      if (!to) return to.status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : to.status;
      const OpenedKey from = OpenKey(source, name, KEY_READ);
      return from ? Check(from.Get(), to.Get(), depth + 1) : from.status;
    });
  }

 private:
  LSTATUS Claim(const NativeKeyName& landing) {
    if (landing.Text().empty()) return ERROR_NOT_SUPPORTED;
    if (landing.IsWithin(doomed_)) return ERROR_INVALID_PARAMETER;
    try {
      return claimed_.emplace(landing.Text()).second ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
    } catch (const CMemoryException&) {
      return ERROR_NOT_ENOUGH_MEMORY;
    }
  }

  const NativeKeyName& doomed_;
  std::set<std::wstring> claimed_;
};

enum class Afterwards { kKeepSource, kDeleteSource };

LSTATUS Transfer(HKEY sourceRoot, const wchar_t* sourcePath, HKEY targetRoot,
                 const wchar_t* targetPath, Afterwards afterwards) {
  OpenedKey source = OpenKey(sourceRoot, sourcePath, KEY_ALL_ACCESS);
  if (!source) return source.status;
  OpenedKey target = OpenLanding(targetRoot, targetPath, KEY_ALL_ACCESS);
  if (target.status == ERROR_INVALID_PARAMETER) return target.status;
  const OpenedKey parent = target ? OpenedKey() : OpenNearestParent(targetRoot, targetPath);
  if (parent.status == ERROR_INVALID_PARAMETER) return parent.status;

  const NativeKeyName sourceName(source.Get());
  const NativeKeyName place(target ? target.Get() : parent.Get());
  if (target && place.IsSameAs(sourceName)) return ERROR_SUCCESS;
  if (place.IsWithin(sourceName)) return ERROR_INVALID_PARAMETER;

  const bool moving = afterwards == Afterwards::kDeleteSource;
  if (moving && (sourceName.Text().empty() || place.Text().empty())) return ERROR_NOT_SUPPORTED;

  LSTATUS status = ERROR_SUCCESS;
  if (target) {
    status = moving ? Landings(sourceName).Check(source.Get(), target.Get())
                    : CheckNoOverlap(source.Get(), sourceName, place);
  } else {
    target = CreateKey(targetRoot, targetPath);
    status = target.status;
  }
  if (status == ERROR_SUCCESS) status = TreeCopy().Key(source.Get(), target.Get());
  if (status != ERROR_SUCCESS || !moving) return status;
  source.Close();
  return DeleteRegKeyRecursive(sourceRoot, sourcePath);
}

}  // namespace

LSTATUS DeleteRegKeyTree(HKEY root, const wchar_t* path, int view) {
  return DeleteTree(root, path, view).status;
}

LSTATUS DeleteRegKeyTreeError(HKEY root, const wchar_t* path, int view) {
  return DeleteRegKeyTree(root, path, view);
}

BOOL DeleteRegKeyTreeFailed(HKEY root, const wchar_t* path, int view) {
  return DeleteRegKeyTree(root, path, view) != ERROR_SUCCESS;
}

BOOL DeleteRegKeyIfEmpty(HKEY root, const wchar_t* path, int view) {
  OpenedKey key = CreateKey(root, path, view);
  DWORD subkeys = 0;
  DWORD values = 0;
  if (!key || RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr,
                               &values, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
    return TRUE;
  }
  key.Close();
  return subkeys == 0 && values == 0 && DeleteRegKeyTreeFailed(root, path, view);
}

LSTATUS DeleteRegKeyRecursive(HKEY root, const wchar_t* path) {
  const Deletion deletion = DeleteTree(root, path, kDefaultView);
  return deletion.opened && deletion.status != ERROR_SUCCESS ? kUnspecifiedFailure
                                                             : deletion.status;
}

LSTATUS CopyRegValues(HKEY source, HKEY target) {
  return TreeCopy().Values(source, target);
}

LSTATUS CopyRegSubKeys(HKEY source, HKEY target) {
  const LSTATUS status = CheckNoOverlap(source, NativeKeyName(source), NativeKeyName(target));
  return status != ERROR_SUCCESS ? status : TreeCopy().SubKeys(source, target);
}

LSTATUS CopyRegKey(HKEY sourceRoot, const wchar_t* sourcePath, HKEY targetRoot,
                   const wchar_t* targetPath) {
  return Transfer(sourceRoot, sourcePath, targetRoot, targetPath, Afterwards::kKeepSource);
}

LSTATUS MoveRegKey(HKEY root, const wchar_t* from, const wchar_t* to) {
  if (NamesWholeHive(root, from)) return ERROR_INVALID_PARAMETER;
  return Transfer(root, from, root, to, Afterwards::kDeleteSource);
}

BOOL TryMoveRegKey(HKEY root, const wchar_t* from, const wchar_t* to) {
  const CTwRegKey key;
  return MoveRegKey(root, from, to) == ERROR_SUCCESS;
}
