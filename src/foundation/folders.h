// Listing, deleting and creating folders. All but `CreateFolder` may raise `CMemoryException`.
#pragma once

#include <windows.h>

#include "platform/string_types.h"

/// The bits of a listing's `selection`.
constexpr DWORD kSelectFiles = 1;
constexpr DWORD kSelectFolders = 2;

/// Appends the entries that match `pattern` (null or empty for all), unsorted, each as `folder` as
/// given, a backslash and the name. FALSE when the search could not start, which includes a pattern
/// that matches nothing, or when it broke off; what was appended stays.
BOOL EnumFolderEntries(const wchar_t* folder, CStringList* entries, DWORD selection,
                       const wchar_t* pattern);

/// Lists `folder` and then, depth first, the folders below it, whether they match or not.
/// Depth 0 takes in the immediate subfolders too; a negative depth has no limit.
/// A link to a folder that it meets is listed but never entered. Nor is a folder whose name ends in
/// a dot, which Win32 would take for another, unless `folder` begins with `\\?\`.
void EnumFolderEntriesRecursive(const wchar_t* folder, CStringList* entries, DWORD selection,
                                const wchar_t* pattern, int depth);

/// Deletes a folder with everything in it, read-only or not. It goes on past what it can't delete,
/// and then gives FALSE. A link to a folder is removed and never entered, also when it is `folder`.
/// Refused and left untouched are a file, a bare drive (`S:`), a lone separator, and a path that
/// Win32 would take for another entry's: above all one whose last name ends in a blank or a dot.
/// Such names stay inside the tree too, unless `folder` begins with `\\?\`.
/// `.`, `..` and `S:\` are folders like any other, and are *emptied*.
BOOL DeleteFolderTree(const wchar_t* folder);

/// TRUE when the folder exists afterwards. Missing parents are made only when `withParents` is
/// *exactly* 1. A null path, or one of more than 263 characters, gives FALSE.
BOOL CreateFolder(const wchar_t* path, int withParents);
