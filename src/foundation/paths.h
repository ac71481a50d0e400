// Module folders, and the text of paths and command lines. Only the backslash separates folders.
#pragma once

#include <windows.h>

#include "platform/string_types.h"

/// The capacity of the toolkit's working buffers for paths.
constexpr size_t kPathCapacity = 264;

/// The capacity that always suffices for either part of a command line.
constexpr size_t kCommandLineCapacity = 520;

/// The folder of the process's executable, with a trailing backslash. Empty when the name can't be
/// read or the result would have more than 260 characters.
CString GetProcessImageDirectory();

/// The folder of this library's own file, without a trailing backslash, into a buffer of 260
/// characters. FALSE, with `folder` untouched, when the name can't be read or does not fit.
BOOL CopyLibraryDirectory(wchar_t* folder);

/// The same for a folder of up to 263 characters.
BOOL GetLibraryDirectory(CString& folder);

/// Splits `path` at its last backslash, which neither part keeps. Each buffer may be null, and must
/// otherwise hold the whole path. Returns `name`, so a call without one gives null although it
/// succeeded. A null path gives null and empty buffers.
wchar_t* SplitPathName(const wchar_t* path, wchar_t* folder, wchar_t* name);

/// The same with strings; returns the name. A part of more than 263 characters makes both empty.
CString SplitPathNameString(CString path, CString* folder, CString* name);

/// Sets `fixed` to whether the module's file lies on a fixed drive; TRUE when that was tested.
/// A null `module` names the executable.
BOOL IsModuleOnFixedDrive(HMODULE module, BOOL* fixed);

/// Splits a command line after its program, which ends at a closing quote (quotes are kept), or
/// before a blank or slash outside quotes. A tab is no blank. Each buffer may be null.
/// An unclosed quote in the program, or more than 519 characters, gives E_FAIL and empty buffers.
HRESULT SplitCommandLine(const wchar_t* commandLine, wchar_t* program, wchar_t* arguments);

/// Copies a path that begins like `C:\` or `\\x`, and writes any other as `base`, a backslash and
/// the path; `output` must hold all three. An empty path gives FALSE and writes nothing.
BOOL MakeAbsolutePath(wchar_t* output, const wchar_t* path, const wchar_t* base);
