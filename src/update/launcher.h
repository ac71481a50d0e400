#pragma once

#include <windows.h>

/// Starts `program` with the command line `"program" arguments` and does not wait. Never throws.
BOOL StartProcess(const wchar_t* program, const wchar_t* arguments);

/// Starts the update program for an update check. An interval of 0 is left off the command line.
BOOL LaunchUpdateCheck(int intervalInHours, BOOL silent);

/// Runs the update program's quick check and tells whether it reported an update. A program that
/// outlasts the wait is left running and gives FALSE, as does one that crashes. Never throws.
BOOL RunSilentQuickCheck();
