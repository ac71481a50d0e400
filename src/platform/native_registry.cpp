#include "platform/native_registry.h"

#include <winternl.h>

#include <cstring>

extern "C" NTSTATUS NTAPI NtDeleteKey(HANDLE key);
extern "C" NTSTATUS NTAPI NtQueryKey(HANDLE key, int kind, void* record, ULONG capacity,
                                     ULONG* size);

bool IsPredefinedKey(HKEY key) {
  return HandleToLong(key) < 0;
}

LSTATUS DeleteOpenKey(HKEY key) {
  return static_cast<LSTATUS>(RtlNtStatusToDosError(NtDeleteKey(key)));
}

NativeKeyName::NativeKeyName(HKEY key) {
  // Opening a predefined root gives the same number back; creating it gives a real handle.
  OwnedKey real;
  if (IsPredefinedKey(key)) {
    if (RegCreateKeyExW(key, L"", 0, nullptr, 0, KEY_QUERY_VALUE, nullptr, &key, nullptr)) return;
    real = OwnedKey(key);
  }

  // The record is the name's size in bytes, followed by the name.
  constexpr int kKeyNameInformation = 3;
  constexpr ULONG kUsualSize = 512;  // Spares most names a query for their size.
  ULONG size = kUsualSize;
  for (;;) {
    const ULONG capacity = size;
    record_ = TryAllocate<wchar_t>(capacity / sizeof(wchar_t) + 1);
    if (!record_) return;
    if (NtQueryKey(key, kKeyNameInformation, record_.Get(), capacity, &size) == 0) break;
    if (size <= capacity) return;
  }
  std::memcpy(&size, record_.Get(), sizeof(size));
  text_ = {record_.Get() + sizeof(size) / sizeof(wchar_t), size / sizeof(wchar_t)};
}

bool NativeKeyName::IsWithin(const NativeKeyName& other) const {
  const size_t length = other.text_.size();
  if (length == 0 || text_.size() < length) return false;
  if (text_.size() > length && text_[length] != L'\\') return false;
  const int count = static_cast<int>(length);
  // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): the lengths go along.
  return CompareStringOrdinal(text_.data(), count, other.text_.data(), count, TRUE) == CSTR_EQUAL;
}

const wchar_t* NativeKeyName::PathFrom(const NativeKeyName& ancestor) const {
  const size_t start = ancestor.text_.size() + 1;
  return start < text_.size() && IsWithin(ancestor) ? &text_[start] : nullptr;
}
