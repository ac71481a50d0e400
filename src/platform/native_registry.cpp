#include "platform/native_registry.h"

#include <cstring>

extern "C" LONG NTAPI NtQueryKey(HANDLE key, int kind, void* record, ULONG capacity, ULONG* size);

NativeKeyName::NativeKeyName(HKEY key) {
  // The record is a 32-bit length followed by the name.
  constexpr int kKeyNameInformation = 3;
  constexpr size_t kHeader = sizeof(ULONG) / sizeof(wchar_t);

  ULONG header[2];
  ULONG size = 0;
  NtQueryKey(key, kKeyNameInformation, header, sizeof(header), &size);
  if (size <= sizeof(ULONG)) return;
  record_ = TryAllocate<wchar_t>(size / sizeof(wchar_t) + 1);
  if (!record_ || NtQueryKey(key, kKeyNameInformation, record_.Get(), size, &size) != 0) return;
  ULONG bytes = 0;
  std::memcpy(&bytes, record_.Get(), sizeof(bytes));
  text_ = {record_.Get() + kHeader, bytes / sizeof(wchar_t)};
}
