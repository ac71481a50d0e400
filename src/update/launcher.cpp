#include "update/launcher.h"

#include <strsafe.h>
#include <twfhrwsu/twfhrwsu.h>

#include <cwchar>

#include "platform/owners.h"
#include "update/location.h"

namespace {

constexpr DWORD kQuickCheckTimeoutMs = 5000;

// The quick check's exit code. STILL_ACTIVE has the failure bit set, so a time-out needs no rule.
constexpr DWORD kCheckFailedBit = 0x1;
constexpr DWORD kUpdateBits = 0x2 | 0x4;
constexpr DWORD kFirstCrashStatus = 0xC0000000;

bool MeansUpdate(DWORD exitCode) {
  return exitCode < kFirstCrashStatus && !(exitCode & kCheckFailedBit) && (exitCode & kUpdateBits);
}

struct Child {
  OwnedHandle thread;
  OwnedHandle process;
};

// Naming the program keeps Windows from searching for it or guessing at it from the command line.
Child StartChild(const wchar_t* program, wchar_t* commandLine) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started = {};
  if (!CreateProcessW(program, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &started)) {
    return {};
  }
  return {OwnedHandle(started.hThread), OwnedHandle(started.hProcess)};
}

}  // namespace

BOOL StartProcess(const wchar_t* program, const wchar_t* arguments) {
  const size_t capacity = std::wcslen(program) + std::wcslen(arguments) + 10;
  const auto commandLine = TryAllocate<wchar_t>(capacity);
  if (!commandLine) return FALSE;
  StringCchPrintfW(commandLine.Get(), capacity, L"\"%s\" %s", program, arguments);
  try {
    return StartChild(program, commandLine.Get()).process ? TRUE : FALSE;
  } catch (...) {
    return FALSE;
  }
}

BOOL LaunchUpdateCheck(int intervalInHours, BOOL silent) {
  wchar_t program[2048];
  if (!GetUpdateProgramPath(program, ARRAYSIZE(program))) return FALSE;

  const wchar_t* mode = silent ? L"UpdateCheckSilent" : L"";
  if (intervalInHours == 0) return StartProcess(program, mode);

  wchar_t arguments[1024];
  StringCchPrintfW(arguments, ARRAYSIZE(arguments), L"%s UpdateIntervalInHours %d", mode,
                   intervalInHours);
  return StartProcess(program, arguments);
}

BOOL RunSilentQuickCheck() {
  wchar_t program[kUpdateProgramPathCapacity];
  if (!GetUpdateProgramPath(program, ARRAYSIZE(program))) return FALSE;

  // The update program expects this line as it is: a leading blank and no program path.
  wchar_t commandLine[] = L" -UpdateCheckSilent -QuickCheck";
  DWORD exitCode = 0;
  try {
    const Child child = StartChild(program, commandLine);
    if (!child.process) return FALSE;
    WaitForSingleObject(child.process.Get(), kQuickCheckTimeoutMs);
    if (!GetExitCodeProcess(child.process.Get(), &exitCode)) return FALSE;
  } catch (...) {  // NOLINT(bugprone-empty-catch): the exit code read so far decides.
  }
  return MeansUpdate(exitCode);
}

int CheckForUpdates(int intervalInHours, int silent) {
  return IsUpdateProgramPresent() && LaunchUpdateCheck(intervalInHours, silent);
}

int CheckIfUpdateAvailableSilentWithoutUAC() {
  return RunSilentQuickCheck();
}
