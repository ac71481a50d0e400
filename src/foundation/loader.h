// Finds a library, loads it, and keeps it only if its file version is the required one.
// Every `foundPath` buffer holds `kPathCapacity` characters. Nothing here throws.
#pragma once

#include <windows.h>

#include <twfhrwsu/version_tag.h>

#include "foundation/paths.h"

enum LoadResult : int {
  kLibraryAccepted = 0,
  kLibraryBadArgument = 1,
  kLibraryNotLoaded = 2,
  kLibraryVersionUnreadable = 3,
  kLibraryVersionDiffers = 4,
};

/// Reads the default value of the *key* named Path below an application's App Paths entry into a
/// buffer of 261 characters. The text is not split, unquoted or expanded. FALSE leaves it empty.
BOOL ReadAppPathsFolder(wchar_t* folder, const wchar_t* appPathsName);

/// Loads the first of these that will load: `name` in the folder of `searchModule` (null for the
/// executable), `name` in the App Paths folder, `explicitPath`, and `name` by the system's search.
/// `foundPath` gets that candidate as it was tried, so for the last it is the bare name.
/// A candidate of more than 263 characters is passed over.
HINSTANCE FindAndLoadLibrary(wchar_t* foundPath, const wchar_t* name, HINSTANCE searchModule,
                             const wchar_t* appPathsName, const wchar_t* explicitPath);

/// Searches as `FindAndLoadLibrary` does and gives a `LoadResult`. The revision is not compared.
/// The library is loaded before its version is read, so a refused one has run its start-up code;
/// the search does not go on after it. An accepted one is the caller's to free.
/// `foundVersion` and `foundPath` may be null, and are written only as far as the load got.
int LoadCompanionLibrary(HINSTANCE* library, HINSTANCE searchModule, const wchar_t* name,
                         const wchar_t* appPathsName, const _tagSVersionTag* required,
                         const wchar_t* explicitPath, _tagSVersionTag* foundVersion,
                         wchar_t* foundPath);
int LoadResourceLibrary(HINSTANCE* library, HINSTANCE searchModule, const wchar_t* name,
                        const wchar_t* appPathsName, const _tagSVersionTag* required,
                        const wchar_t* explicitPath, _tagSVersionTag* foundVersion,
                        wchar_t* foundPath);

/// The same, but a refusal is explained in a message box, whose text is cut at 263 characters.
/// What the load did not get to is written as zero or empty. A null name, version or caption, or a
/// caption of more than 80 characters, gives null at once with nothing written or shown.
HINSTANCE LoadCompanionLibraryWithMessage(HINSTANCE searchModule, const wchar_t* name,
                                          const wchar_t* appPathsName,
                                          const _tagSVersionTag* required,
                                          const wchar_t* explicitPath, const wchar_t* caption,
                                          _tagSVersionTag* foundVersion, wchar_t* foundPath);
HINSTANCE LoadResourceLibraryWithMessage(HINSTANCE searchModule, const wchar_t* name,
                                         const wchar_t* appPathsName,
                                         const _tagSVersionTag* required,
                                         const wchar_t* explicitPath, const wchar_t* caption,
                                         _tagSVersionTag* foundVersion, wchar_t* foundPath);
