// The update exports of the built DLL, with real child processes.
#include <twfhrwsu/twfhrwsu.h>

#include <climits>
#include <stdexcept>

#include "fixtures/update_recorder.h"
#include "support/import_hook.h"
#include "support/process.h"
#include "support/temp_folder.h"
#include "support/test.h"

namespace {

struct Host {
  OwnedLibrary library = Load(Built(L"bin\\twfhrwsu.dll"));
  int (*isAvailable)() = EXPORT_OF(library.Get(), IsLiveUpdateAvailable);
  int (*check)(int, int) = EXPORT_OF(library.Get(), CheckForUpdates);
  int (*quickCheck)() = EXPORT_OF(library.Get(), CheckIfUpdateAvailableSilentWithoutUAC);

  void CheckNothingIsStarted() const {
    CHECK(check(24, 1) == 0);
    CHECK(quickCheck() == 0);
  }
};

struct HostWithUpdater : Host {
  FileBesideHost program{L"fixtures\\update_recorder.exe", L"TwLiveUpdate.exe"};
  OwnedHandle started{CreateEventW(nullptr, FALSE, FALSE, kUpdateStartedName)};
  OwnedHandle mayEnd{CreateEventW(nullptr, TRUE, FALSE, kUpdateMayEndName)};
  OwnedHandle memory{CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        sizeof(UpdateRecord), kUpdateRecordName)};
  UpdateRecord* record =
      static_cast<UpdateRecord*>(MapViewOfFile(memory.Get(), FILE_MAP_WRITE, 0, 0, 0));

  ~HostWithUpdater() { UnmapViewOfFile(record); }

  /// Checks that the program is running, lets it end, and gives the command line that it got.
  std::wstring FinishRunningProgram() const {
    REQUIRE(WaitForSingleObject(started.Get(), 30000) == WAIT_OBJECT_0);
    const OwnedHandle process(OpenProcess(SYNCHRONIZE, FALSE, record->processId));
    CHECK(WaitForSingleObject(process.Get(), 0) == WAIT_TIMEOUT);
    SetEvent(mayEnd.Get());
    REQUIRE(WaitForSingleObject(process.Get(), 30000) == WAIT_OBJECT_0);
    ResetEvent(mayEnd.Get());
    return record->commandLine;
  }
};

}  // namespace

TEST_CASE_FIXTURE(HostWithUpdater, "an update check gets its exact command line and runs on") {
  const struct {
    int interval;
    int silent;
    const wchar_t* arguments;
  } rows[] = {
      {0, 0, L""},
      {0, 2, L"UpdateCheckSilent"},
      {-5, 0, L" UpdateIntervalInHours -5"},
      {24, 1, L"UpdateCheckSilent UpdateIntervalInHours 24"},
      {1000, 0, L" UpdateIntervalInHours 1000"},
      {INT_MIN, -1, L"UpdateCheckSilent UpdateIntervalInHours -2147483648"},
  };
  REQUIRE(program.path.find(L"hôst Ж") != std::wstring::npos);
  CHECK(isAvailable() == 1);
  for (const auto& row : rows) {
    REQUIRE(check(row.interval, row.silent) == 1);
    CHECK(FinishRunningProgram() == L"\"" + program.path + L"\" " + row.arguments);
  }
}

TEST_CASE_FIXTURE(HostWithUpdater, "only a clean exit with an update bit means an update") {
  const struct {
    DWORD exitCode;
    int update;
  } rows[] = {{0, 0}, {1, 0}, {2, 1},          {3, 0},          {4, 1},         {5, 0},
              {6, 1}, {8, 0}, {0xBFFFFFFE, 1}, {0xC0000002, 0}, {0xC0000142, 0}};
  SetEvent(mayEnd.Get());
  for (const auto& row : rows) {
    CAPTURE(row.exitCode);
    record->exitCode = row.exitCode;
    CHECK(quickCheck() == row.update);
    CHECK(WaitForSingleObject(started.Get(), 0) == WAIT_OBJECT_0);
  }
}

TEST_CASE_FIXTURE(HostWithUpdater, "a slow quick check is given five seconds and left running") {
  record->exitCode = 2;
  const ULONGLONG start = GetTickCount64();
  CHECK(quickCheck() == 0);
  const ULONGLONG elapsed = GetTickCount64() - start;
  CHECK(elapsed >= 4900);
  CHECK(elapsed < 9000);
  CHECK(FinishRunningProgram() == L" -UpdateCheckSilent -QuickCheck"s);
}

TEST_CASE_FIXTURE(HostWithUpdater, "the program inherits the current folder and no handle") {
  SECURITY_ATTRIBUTES inheritable = {sizeof(inheritable), nullptr, TRUE};
  const OwnedHandle probe(CreateEventW(&inheritable, TRUE, FALSE, nullptr));
  record->probe = probe.Get();

  REQUIRE(SetCurrentDirectoryW(Built(L"lib").c_str()));
  REQUIRE(check(0, 0) == 1);
  FinishRunningProgram();
  CHECK(record->folder == Built(L"lib"));

  REQUIRE(SetCurrentDirectoryW(Built(L"fixtures").c_str()));
  SetEvent(mayEnd.Get());
  quickCheck();
  CHECK(record->folder == Built(L"fixtures"));
  CHECK(WaitForSingleObject(probe.Get(), 0) == WAIT_TIMEOUT);
}

TEST_CASE_FIXTURE(HostWithUpdater, "no handle stays open") {
  const int before = OpenHandleCount();
  REQUIRE(check(0, 0) == 1);
  FinishRunningProgram();
  record->exitCode = 2;
  SetEvent(mayEnd.Get());
  REQUIRE(quickCheck() == 1);
  CHECK(OpenHandleCount() == before);
}

TEST_CASE_FIXTURE(HostWithUpdater, "an exception during the start does not reach the host") {
  const auto hook = HOOK_IMPORT(library.Get(), CreateProcessW,
                                [](auto...) -> BOOL { throw std::runtime_error("start"); });
  CheckNothingIsStarted();
}

TEST_CASE_FIXTURE(HostWithUpdater, "a program in an ancestor of a very deep folder is not run") {
  const std::wstring executable = HostFolder() + L"\\" + std::wstring(250, L'd') + L"\\host.exe";
  const auto hook = HOOK_IMPORT(library.Get(), GetModuleFileNameW, ModuleNamed(executable));
  record->exitCode = 2;
  SetEvent(mayEnd.Get());
  CHECK(isAvailable() == 0);
  CheckNothingIsStarted();
}

TEST_CASE_FIXTURE(Host, "a program beside the library or in the current folder is absent") {
  REQUIRE(Exists(Built(L"bin\\TwLiveUpdate.exe")));
  REQUIRE(SetCurrentDirectoryW(Built(L"bin").c_str()));
  SetEnvironmentVariableW(L"TWLIVEUPDATE_EXIT_CODE", L"2");
  CHECK(isAvailable() == 0);
  CheckNothingIsStarted();
}

TEST_CASE_FIXTURE(Host, "a folder of the program's name is present but can't be started") {
  const std::wstring folder = HostFolder() + L"\\TwLiveUpdate.exe";
  REQUIRE(CreateDirectoryW(folder.c_str(), nullptr));
  CHECK(isAvailable() == 1);
  CheckNothingIsStarted();
  RemoveDirectoryW(folder.c_str());
}
