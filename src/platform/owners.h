#pragma once

#include <windows.h>

#include <cstdlib>
#include <type_traits>
#include <utility>

/// The sole owner of a handle. `Kind` gives its `Type` and says how to `Close` one.
/// Null counts as no handle, and for a `HANDLE` so does INVALID_HANDLE_VALUE, so that any call's
/// result can be adopted.
template <typename Kind>
class Owner {
 public:
  using Type = typename Kind::Type;

  Owner() = default;
  explicit Owner(Type handle) : handle_(handle) {
    if constexpr (std::is_same_v<Type, HANDLE>) {
      if (handle == INVALID_HANDLE_VALUE) handle_ = nullptr;
    }
  }
  Owner(Owner&& other) noexcept : handle_(other.Release()) {}
  Owner& operator=(Owner&& other) noexcept {
    const Owner previous(std::exchange(handle_, other.Release()));
    return *this;
  }

  /// Keeps the last error, which often belongs to the failure that is ending the scope.
  ~Owner() {
    if (!handle_) return;
    const DWORD lastError = GetLastError();
    Close();
    SetLastError(lastError);
  }

  explicit operator bool() const { return handle_ != nullptr; }
  Type Get() const { return handle_; }
  Type Release() { return std::exchange(handle_, nullptr); }

  /// Closes now, for callers that care about the outcome. True when there was nothing to close.
  bool Close() { return !handle_ || Kind::Close(Release()); }

 private:
  Type handle_ = nullptr;
};

struct KernelHandleKind {
  using Type = HANDLE;
  static bool Close(HANDLE handle) { return CloseHandle(handle); }
};

struct SearchKind {
  using Type = HANDLE;
  static bool Close(HANDLE search) { return FindClose(search); }
};

struct LibraryKind {
  using Type = HMODULE;
  static bool Close(HMODULE library) { return FreeLibrary(library); }
};

struct RegistryKeyKind {
  using Type = HKEY;
  static bool Close(HKEY key) { return RegCloseKey(key) == ERROR_SUCCESS; }
};

template <typename T>
struct HeapBlockKind {
  using Type = T*;
  static bool Close(T* block) {
    std::free(block);
    return true;
  }
};

using OwnedHandle = Owner<KernelHandleKind>;
using OwnedSearch = Owner<SearchKind>;
using OwnedLibrary = Owner<LibraryKind>;
using OwnedKey = Owner<RegistryKeyKind>;

template <typename T>
using OwnedBlock = Owner<HeapBlockKind<T>>;

/// `count` zeroed elements, or no block: for operations that report a lack of memory by result.
template <typename T>
OwnedBlock<T> TryAllocate(size_t count) {
  return OwnedBlock<T>(static_cast<T*>(std::calloc(count, sizeof(T))));
}
