#include "platform/file.h"

#include <cwchar>

namespace {

CFileException Failure(DWORD osError) {
  CFileException failure;
  failure.m_lOsError = static_cast<LONG>(osError);
  return failure;
}

}  // namespace

BOOL CFile::Open(const wchar_t* path, UINT flags, CFileException* error) {
  if (wcsnlen(path, MAX_PATH) == MAX_PATH) {
    *error = Failure(ERROR_FILENAME_EXCED_RANGE);
    return FALSE;
  }
  const DWORD sharing = flags & shareDenyNone ? FILE_SHARE_READ | FILE_SHARE_WRITE : 0;
  handle_ = OwnedHandle(CreateFileW(path, GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle_) *error = Failure(GetLastError());
  return handle_ ? TRUE : FALSE;
}

void CFile::Close() {
  if (!handle_.Close()) throw Failure(GetLastError());
}
