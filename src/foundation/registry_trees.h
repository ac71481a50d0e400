// Whole registry keys. Every key is opened with full access, the source of a copy too. Those
// without a `view` work in the default one. What a failed call has already done stays done.
#pragma once

#include <windows.h>

/// Deletes a key and everything below it, and gives a Win32 error code. It stops at the first
/// subkey that it can't delete; the code is then that of deleting the top key.
/// A link is removed and its target left alone. A null or empty path under a predefined root gives
/// ERROR_INVALID_PARAMETER.
LSTATUS DeleteRegKeyTree(HKEY root, const wchar_t* path, int view);
LSTATUS DeleteRegKeyTreeError(HKEY root, const wchar_t* path, int view);

/// The same, but TRUE for a *failure*.
BOOL DeleteRegKeyTreeFailed(HKEY root, const wchar_t* path, int view);

/// Deletes a key that has no subkeys and no values. TRUE for a *failure*; a key that stays because
/// it is not empty is none. A missing key is created first, and the parents made for it stay.
BOOL DeleteRegKeyIfEmpty(HKEY root, const wchar_t* path, int view);

/// As `DeleteRegKeyTree`, but every failure after the top key was opened gives 1.
LSTATUS DeleteRegKeyRecursive(HKEY root, const wchar_t* path);

// A copy merges into its target, replacing values of the same name. Classes and security are not
// copied. A link is copied as the keys that it leads to; one that leads in a circle gives
// ERROR_CANT_RESOLVE_FILENAME, and one that leads to the copy itself ERROR_INVALID_PARAMETER.
// Where a link makes a key of the source and a key of the target one and the same, the merge
// replaces that key's values like any others, perhaps before they were read.
//
// A copy of subkeys upwards that would land on its own source (`A\B` to `A` when `A\B\B` exists)
// gives ERROR_INVALID_PARAMETER before anything is written.
//
// How two keys lie to each other can't be told on another machine's registry. A copy goes ahead
// there unchecked.

/// Both take open keys, and leave them open.
LSTATUS CopyRegValues(HKEY source, HKEY target);
LSTATUS CopyRegSubKeys(HKEY source, HKEY target);

/// Copying a key onto itself, however spelled, changes nothing and succeeds. A target below the
/// source, or a `targetPath` through a link whose target is missing, gives ERROR_INVALID_PARAMETER
/// before anything is created.
LSTATUS CopyRegKey(HKEY sourceRoot, const wchar_t* sourcePath, HKEY targetRoot,
                   const wchar_t* targetPath);

/// Copies, and then deletes the source with `DeleteRegKeyRecursive` if the copy was whole.
/// Nothing is changed when the two are one key (success); when any of the copy would land inside
/// the source or on a link whose target is missing, or links would merge two of its keys into one
/// (ERROR_INVALID_PARAMETER); or when that can't be told, as on another machine's registry
/// (ERROR_NOT_SUPPORTED).
LSTATUS MoveRegKey(HKEY root, const wchar_t* from, const wchar_t* to);

/// The same, but TRUE for a *success*.
BOOL TryMoveRegKey(HKEY root, const wchar_t* from, const wchar_t* to);

/// Polymorphic, and otherwise empty: it holds no key.
class CTwRegKey {
 public:
  virtual ~CTwRegKey() = default;
};
