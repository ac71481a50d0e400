// Single files. Paths go to Windows as they are given. Nothing here throws.
#pragma once

#include <windows.h>

/// Clears the attribute bits in `mask`; writes nothing when none of them is set.
BOOL ClearFileAttributes(const wchar_t* path, DWORD mask);

/// Shares the file with readers and writers. A path of 260 characters or more gives FALSE.
BOOL CanOpenFileForReading(const wchar_t* path);

/// Both open the file *exclusively*, and so fail while anyone is reading or writing it.
/// `size` is written only on success. The first fails for a file of 4 GiB or more.
BOOL GetFileSizeByName(const wchar_t* path, DWORD* size);
BOOL GetFileSizeByName64(const wchar_t* path, ULONGLONG* size);

/// Writes the characters, with no NUL and no byte-order mark; TRUE only when all were written.
BOOL WriteWideText(HANDLE file, const wchar_t* text);

BOOL IsFolder(const wchar_t* path);
BOOL PathExists(const wchar_t* path);

/// Sets `hasMark` to whether the file begins FF FE; the result only says that two bytes were read.
/// A null or empty path leaves `hasMark` untouched, and every other failure clears it.
BOOL HasUnicodeByteOrderMark(const wchar_t* path, BOOL* hasMark);

/// Creates or *empties* a file for writing, with the attributes that it already had.
/// The handle is the caller's to close; INVALID_HANDLE_VALUE on failure.
HANDLE CreateFileKeepAttributes(const wchar_t* path, DWORD shareMode,
                                SECURITY_ATTRIBUTES* security);
