// Registry values as strings and string lists. All three may raise `CMemoryException`.
#pragma once

#include <windows.h>

#include "platform/string_types.h"

/// Replaces `list` with the strings of a value of any type; a failed read leaves it empty.
/// Reading goes by the value's size, so empty strings are entries too. A NUL at the very end
/// closes the list and starts no string; a last string that lacks its NUL is kept.
BOOL RegReadStringList(HKEY root, const wchar_t* subkey, const wchar_t* name, CStringList& list,
                       int view);

/// Writes a REG_MULTI_SZ value, also for an empty list. A string is cut at a NUL inside it, and
/// the rest of its length reads back as empty entries.
BOOL RegWriteStringList(HKEY root, const wchar_t* subkey, const wchar_t* name,
                        const CStringList& list, int view);

/// Replaces `string` with a value's text up to its first NUL; a failed read leaves it empty.
BOOL RegReadCString(HKEY root, const wchar_t* subkey, const wchar_t* name, CString& string,
                    int view);
