// Single registry values. Each call opens its key in `view` (a `RegistryView`) and closes it again.
// A null or empty `name` is the key's default value. Readers check no type and expand nothing.
#pragma once

#include <windows.h>

#include "foundation/architecture.h"

/// Hands out the value's bytes, always followed by a NUL, for the caller to `delete[]`.
/// On failure `text` is null or untouched. May raise `CMemoryException`.
BOOL RegReadString(HKEY root, const wchar_t* subkey, const wchar_t* name, wchar_t** text, int view);

/// The same, with the number of bytes read. These two may hand out a buffer although they fail:
/// set the pointer to null first, and `delete[]` it whatever the result.
BOOL RegReadStringWithSize(HKEY root, const wchar_t* subkey, const wchar_t* name, wchar_t** text,
                           DWORD* size, int view);
BOOL RegReadBinary(HKEY root, const wchar_t* subkey, const wchar_t* name, BYTE** bytes, DWORD* size,
                   int view);

/// Reads any value of up to four bytes. Here alone, a null `root` is HKEY_LOCAL_MACHINE.
BOOL RegReadDword(HKEY root, const wchar_t* subkey, const wchar_t* name, DWORD* value, int view);

/// Reads into a buffer of `size` *bytes*: a REG_DWORD as 0x0000002A, any other type as stored and
/// terminated. Failure, also for lack of room for the NUL, leaves an empty text if one fits.
BOOL RegReadValueAsText(HKEY root, const wchar_t* subkey, const wchar_t* name, wchar_t* buffer,
                        DWORD size, int view);

// The writers create a missing key. Given an empty text, null data or a count of 0, they *delete*
// the value, and succeed if it is then gone. A key that fails to close gives FALSE although the
// change was made.
BOOL RegWriteDword(HKEY root, const wchar_t* subkey, const wchar_t* name, DWORD value, int view);
BOOL RegWriteBinary(HKEY root, const wchar_t* subkey, const wchar_t* name, const BYTE* bytes,
                    DWORD size, int view);
BOOL RegWriteString(HKEY root, const wchar_t* subkey, const wchar_t* name, const wchar_t* text,
                    int view);
BOOL RegWriteExpandString(HKEY root, const wchar_t* subkey, const wchar_t* name,
                          const wchar_t* text, int view);
/// `count` is in characters, and takes in every NUL.
BOOL RegWriteMultiString(HKEY root, const wchar_t* subkey, const wchar_t* name,
                         const wchar_t* characters, DWORD count, int view);

/// TRUE only when there was a value and it was deleted. A missing key is created, and stays.
BOOL DeleteRegValue(HKEY root, const wchar_t* subkey, const wchar_t* name, int view);

/// Both need to open the key for reading and for `extraAccess`, and create nothing.
BOOL RegKeyExists(HKEY root, const wchar_t* subkey, REGSAM extraAccess, int view);
BOOL RegValueExists(HKEY root, const wchar_t* subkey, const wchar_t* name, REGSAM extraAccess,
                    int view);
