#include "foundation/registry_values.h"

#include <strsafe.h>

#include <algorithm>
#include <cstring>

#include "foundation/registry_keys.h"

namespace {

bool Query(const OpenedKey& key, const wchar_t* name, void* data, DWORD* size,
           DWORD* type = nullptr) {
  return key && RegQueryValueExW(key.Get(), name, nullptr, type, static_cast<BYTE*>(data), size) ==
                    ERROR_SUCCESS;
}

template <typename Element>
BOOL ReadIntoNewBuffer(HKEY root, const wchar_t* subkey, const wchar_t* name, Element** buffer,
                       DWORD* size, int view) {
  const OpenedKey key = OpenKey(root, subkey, KEY_READ, view);
  DWORD bytes = 0;
  if (!Query(key, name, nullptr, &bytes)) return FALSE;

  // A zeroed element for every byte, and room for a NUL: ours ends a text whatever was stored, and
  // the registry may add one of its own to a string value.
  constexpr size_t kSpare = sizeof(Element) == 1 ? sizeof(wchar_t) : 1;
  *buffer = new Element[bytes + kSpare]();
  *size = bytes;
  if (!Query(key, name, *buffer, &bytes)) return FALSE;
  *size = bytes;  // The value may have shrunk in between.
  return TRUE;
}

bool FormatDword(wchar_t* buffer, size_t capacity, size_t bytesRead) {
  DWORD value = 0;
  std::memcpy(&value, buffer, std::min(bytesRead, sizeof(value)));
  return SUCCEEDED(StringCchPrintfW(buffer, capacity, L"0x%08X", value));
}

/// Completes an odd last character and adds a NUL, as far as there is room; true if the text ends.
bool Terminate(wchar_t* buffer, size_t capacity, size_t bytesRead) {
  const size_t end = std::min(capacity, (bytesRead + 1) / sizeof(wchar_t) + 1);
  auto* bytes = reinterpret_cast<BYTE*>(buffer);
  for (size_t i = bytesRead; i < end * sizeof(wchar_t); ++i) bytes[i] = 0;
  return wcsnlen(buffer, end) < end;
}

enum class Removal { kRemoved, kWasAbsent, kFailed };

Removal RemoveValue(HKEY root, const wchar_t* subkey, const wchar_t* name, int view) {
  OpenedKey key = CreateKey(root, subkey, view);
  if (!key) return Removal::kFailed;
  const LSTATUS status = RegDeleteValueW(key.Get(), name);
  if (status == ERROR_FILE_NOT_FOUND) return Removal::kWasAbsent;
  return status == ERROR_SUCCESS && key.Close() ? Removal::kRemoved : Removal::kFailed;
}

BOOL WriteValue(HKEY root, const wchar_t* subkey, const wchar_t* name, DWORD type, const void* data,
                size_t size, int view) {
  if (!data || size == 0) return RemoveValue(root, subkey, name, view) != Removal::kFailed;
  if (size > MAXDWORD) return FALSE;
  OpenedKey key = CreateKey(root, subkey, view);
  return key &&
         RegSetValueExW(key.Get(), name, 0, type, static_cast<const BYTE*>(data),
                        static_cast<DWORD>(size)) == ERROR_SUCCESS &&
         key.Close();
}

size_t SizeToWrite(const wchar_t* text) {
  return *text ? (wcslen(text) + 1) * sizeof(wchar_t) : 0;
}

}  // namespace

BOOL RegReadString(HKEY root, const wchar_t* subkey, const wchar_t* name, wchar_t** text,
                   int view) {
  wchar_t* buffer = nullptr;
  DWORD size = 0;
  if (ReadIntoNewBuffer(root, subkey, name, &buffer, &size, view)) {
    *text = buffer;
    return TRUE;
  }
  if (buffer) *text = nullptr;
  delete[] buffer;
  return FALSE;
}

BOOL RegReadStringWithSize(HKEY root, const wchar_t* subkey, const wchar_t* name, wchar_t** text,
                           DWORD* size, int view) {
  return ReadIntoNewBuffer(root, subkey, name, text, size, view);
}

BOOL RegReadBinary(HKEY root, const wchar_t* subkey, const wchar_t* name, BYTE** bytes, DWORD* size,
                   int view) {
  return ReadIntoNewBuffer(root, subkey, name, bytes, size, view);
}

BOOL RegReadDword(HKEY root, const wchar_t* subkey, const wchar_t* name, DWORD* value, int view) {
  DWORD read = 0;
  DWORD size = sizeof(read);
  if (!Query(OpenKey(root ? root : HKEY_LOCAL_MACHINE, subkey, KEY_READ, view), name, &read,
             &size)) {
    return FALSE;
  }
  *value = read;
  return TRUE;
}

BOOL RegReadValueAsText(HKEY root, const wchar_t* subkey, const wchar_t* name, wchar_t* buffer,
                        DWORD size, int view) {
  const size_t capacity = size / sizeof(wchar_t);
  if (!buffer || capacity == 0) return FALSE;
  DWORD type = REG_NONE;
  const bool read = Query(OpenKey(root, subkey, KEY_READ, view), name, buffer, &size, &type) &&
                    (type == REG_DWORD ? FormatDword : Terminate)(buffer, capacity, size);
  if (!read) *buffer = L'\0';
  return read;
}

BOOL RegWriteDword(HKEY root, const wchar_t* subkey, const wchar_t* name, DWORD value, int view) {
  return WriteValue(root, subkey, name, REG_DWORD, &value, sizeof(value), view);
}

BOOL RegWriteBinary(HKEY root, const wchar_t* subkey, const wchar_t* name, const BYTE* bytes,
                    DWORD size, int view) {
  return WriteValue(root, subkey, name, REG_BINARY, bytes, size, view);
}

BOOL RegWriteString(HKEY root, const wchar_t* subkey, const wchar_t* name, const wchar_t* text,
                    int view) {
  return WriteValue(root, subkey, name, REG_SZ, text, SizeToWrite(text), view);
}

BOOL RegWriteExpandString(HKEY root, const wchar_t* subkey, const wchar_t* name,
                          const wchar_t* text, int view) {
  return WriteValue(root, subkey, name, REG_EXPAND_SZ, text, SizeToWrite(text), view);
}

BOOL RegWriteMultiString(HKEY root, const wchar_t* subkey, const wchar_t* name,
                         const wchar_t* characters, DWORD count, int view) {
  return WriteValue(root, subkey, name, REG_MULTI_SZ, characters, count * sizeof(wchar_t), view);
}

BOOL DeleteRegValue(HKEY root, const wchar_t* subkey, const wchar_t* name, int view) {
  return RemoveValue(root, subkey, name, view) == Removal::kRemoved;
}

BOOL RegKeyExists(HKEY root, const wchar_t* subkey, REGSAM extraAccess, int view) {
  return OpenKey(root, subkey, KEY_READ | extraAccess, view) ? TRUE : FALSE;
}

BOOL RegValueExists(HKEY root, const wchar_t* subkey, const wchar_t* name, REGSAM extraAccess,
                    int view) {
  return Query(OpenKey(root, subkey, KEY_READ | extraAccess, view), name, nullptr, nullptr);
}
