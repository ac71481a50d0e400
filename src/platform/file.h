#pragma once

#include <windows.h>

#include <exception>

#include "platform/owners.h"

/// Why a file operation failed.
struct CFileException : std::exception {
  LONG m_lOsError = -1;
};

/// A file that is open for reading until it is closed or destroyed.
class CFile {
 public:
  enum OpenFlags : UINT { modeRead = 0x00, shareDenyNone = 0x40 };

  /// Reports failure by its result and in `error`. A path of 260 characters or more is refused.
  BOOL Open(const wchar_t* path, UINT flags, CFileException* error);

  /// Raises `CFileException` on failure.
  void Close();

 private:
  OwnedHandle handle_;
};
