#include "foundation/files.h"

#include <cwchar>
#include <optional>

#include "platform/bounded_text.h"
#include "platform/file.h"
#include "platform/owners.h"

namespace {

constexpr WORD kByteOrderMark = 0xFEFF;

std::optional<DWORD> AttributesOf(const wchar_t* path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path, GetFileExInfoStandard, &data)) return {};
  return data.dwFileAttributes;
}

OwnedHandle OpenToRead(const wchar_t* path, DWORD shareMode) {
  return OwnedHandle(
      CreateFileW(path, GENERIC_READ, shareMode, nullptr, OPEN_EXISTING, 0, nullptr));
}

}  // namespace

BOOL ClearFileAttributes(const wchar_t* path, DWORD mask) {
  const auto attributes = AttributesOf(path);
  if (!attributes) return FALSE;
  return *attributes & mask ? SetFileAttributesW(path, *attributes & ~mask) : TRUE;
}

BOOL CanOpenFileForReading(const wchar_t* path) {
  if (IsNullOrEmpty(path)) return FALSE;
  try {
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone, &error)) return FALSE;
    file.Close();
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}

BOOL GetFileSizeByName(const wchar_t* path, DWORD* size) {
  ULONGLONG whole = 0;
  if (!GetFileSizeByName64(path, &whole) || whole > MAXDWORD) return FALSE;
  *size = static_cast<DWORD>(whole);
  return TRUE;
}

BOOL GetFileSizeByName64(const wchar_t* path, ULONGLONG* size) {
  if (IsNullOrEmpty(path)) return FALSE;
  const OwnedHandle file = OpenToRead(path, 0);
  LARGE_INTEGER found;
  if (!file || !GetFileSizeEx(file.Get(), &found)) return FALSE;
  *size = static_cast<ULONGLONG>(found.QuadPart);
  return TRUE;
}

BOOL WriteWideText(HANDLE file, const wchar_t* text) {
  const size_t size = std::wcslen(text) * sizeof(wchar_t);
  DWORD written = 0;
  return size <= MAXDWORD && WriteFile(file, text, static_cast<DWORD>(size), &written, nullptr) &&
         written == size;
}

BOOL IsFolder(const wchar_t* path) {
  return (AttributesOf(path).value_or(0) & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

BOOL PathExists(const wchar_t* path) {
  return AttributesOf(path).has_value();
}

BOOL HasUnicodeByteOrderMark(const wchar_t* path, BOOL* hasMark) {
  if (IsNullOrEmpty(path) || !hasMark) return FALSE;
  *hasMark = FALSE;
  const OwnedHandle file = OpenToRead(path, FILE_SHARE_READ);
  WORD start = 0;
  DWORD read = 0;
  if (!file || !ReadFile(file.Get(), &start, sizeof(start), &read, nullptr) ||
      read != sizeof(start)) {
    return FALSE;
  }
  *hasMark = start == kByteOrderMark;
  return TRUE;
}

HANDLE CreateFileKeepAttributes(const wchar_t* path, DWORD shareMode,
                                SECURITY_ATTRIBUTES* security) {
  return CreateFileW(path, GENERIC_WRITE, shareMode, security, CREATE_ALWAYS,
                     AttributesOf(path).value_or(FILE_ATTRIBUTE_NORMAL), nullptr);
}
