// ShowSplashUp and HideSplashUp of the built DLL.
#include <twfhrwsu/twfhrwsu.h>

#include <cstring>

#include "fixtures/splash_recorder.h"
#include "support/import_hook.h"
#include "support/process.h"
#include "support/test.h"

namespace {

/// The DLL, linked against a fixture that lies beside the host as twsu.dll.
struct Host {
  explicit Host(const std::wstring& fixture = L"recorder.dll")
      : file(L"fixtures\\" + fixture, L"twsu.dll") {}

  FileBesideHost file;
  OwnedLibrary twsu = Load(file.path);
  OwnedLibrary library = Load(Built(L"bin\\twfhrwsu.dll"));
  SplashRecord& record = *EXPORT_OF(twsu.Get(), splashRecord);
  char* control = static_cast<char*>(record.argument);
  int (*show)() = EXPORT_OF(library.Get(), ShowSplashUp);
  void (*hide)() = EXPORT_OF(library.Get(), HideSplashUp);

  std::string Snapshot() const { return {control, kControlSize}; }
};

size_t HeapBytesInUse() {
  size_t total = 0;
  HANDLE heaps[32];  // The C runtime has one of its own.
  const DWORD count = GetProcessHeaps(ARRAYSIZE(heaps), heaps);
  REQUIRE(count <= ARRAYSIZE(heaps));
  for (DWORD index = 0; index < count; ++index) {
    for (PROCESS_HEAP_ENTRY entry = {}; HeapWalk(heaps[index], &entry);) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += entry.cbData;
    }
  }
  return total;
}

}  // namespace

TEST_CASE_FIXTURE(Host, "the control lives from load to unload, and both libraries unload") {
  CHECK(record.constructed == 1);
  hide();
  CHECK(record.hidden == 1);
  CHECK(show() == 1);
  CHECK(record.destroyed == 0);
  record.argument = nullptr;
  library.Close();
  CHECK(record.destroyed == 1);
  CHECK(record.hidden == 1);
  CHECK((record.argument == control));
  twsu.Close();
  CHECK(!GetModuleHandleW(L"twfhrwsu.dll"));
  CHECK(!GetModuleHandleW(L"twsu.dll"));
}

TEST_CASE_FIXTURE(Host, "a copy is made without twsu.dll's constructor") {
  const auto copyConstruct =
      reinterpret_cast<void* (*)(void*, const void*)>(reinterpret_cast<void*>(
          RequireExport(library.Get(), "??0CSplashUpControlImpl@@QEAA@AEBV0@@Z")));
  alignas(void*) char copy[kControlSize];
  copyConstruct(copy, control);
  CHECK(record.constructed == 1);
}

TEST_CASE_FIXTURE(Host, "showing writes five fields, no other byte, and hands the control over") {
  std::string expected = Snapshot();
  HWND desktop = GetDesktopWindow();
  std::memcpy(&expected[1232], static_cast<const void*>(&desktop), 8);
  std::memcpy(&expected[1240], L"Tarnwick Fernhold", 36);
  std::memcpy(&expected[1484], "\xEB\0\0\4\0\0\0\0", 8);
  std::memcpy(&expected[1492], L"twfhsurs.dll", 26);
  std::memcpy(&expected[2016], "\0\0\0\6\0\0\0\0", 8);

  for (const int answer : {2, 0, -1}) {
    record.answer = answer;
    record.argument = nullptr;
    CHECK(show() == (answer != 0));
    CHECK((record.entryPoint == 0 && record.argument == control));
    CHECK((Snapshot() == expected));
    expected[16] = ++control[16];  // What the library changes in between has to stay.
  }
}

TEST_CASE_FIXTURE(Host,
                  "in a remote session showing gives 1 and touches nothing, and hiding hides") {
  const auto hook = HOOK_IMPORT(library.Get(), GetSystemMetrics,
                                [](auto, int index) { return index == SM_REMOTESESSION; });
  const std::string before = Snapshot();
  CHECK(show() == 1);
  CHECK(record.entryPoint == -1);
  CHECK((Snapshot() == before));
  hide();
  CHECK(record.hidden == 1);
}

TEST_CASE("a library of another version, of none, or without the entry point gives 0") {
  for (const std::wstring fixture :
       {L"other_build.dll", L"other_minor.dll", L"no_version.dll", L"no_entry_points.dll"}) {
    CAPTURE(fixture);
    {
      const Host host(fixture);
      CHECK(host.show() == 0);
      CHECK(host.record.entryPoint == -1);
    }
    REQUIRE(!GetModuleHandleW(L"twsu.dll"));
  }
}

TEST_CASE("loading, using and unloading over and over leaves nothing behind") {
  const FileBesideHost updater(L"bin\\TwLiveUpdate.exe", L"TwLiveUpdate.exe");
  SetEnvironmentVariableW(L"TWLIVEUPDATE_EXIT_CODE", L"2");
  const auto useOnce = [] {
    const OwnedLibrary library = Load(Built(L"bin\\twfhrwsu.dll"));
    CHECK(EXPORT_OF(library.Get(), ShowSplashUp)() == 1);
    CHECK(FindWindowW(nullptr, L"Tarnwick Fernhold"));
    EXPORT_OF(library.Get(), HideSplashUp)();
    CHECK(!FindWindowW(nullptr, L"Tarnwick Fernhold"));
    CHECK(EXPORT_OF(library.Get(), CheckIfUpdateAvailableSilentWithoutUAC)() == 1);
  };
  useOnce();  // The system sets up its own caches on first use.
  const int handles = OpenHandleCount();
  const size_t heap = HeapBytesInUse();
  for (int round = 0; round < 20; ++round) useOnce();
  CHECK(OpenHandleCount() == handles);
  CHECK(HeapBytesInUse() < heap + 4096);
  CHECK(!GetModuleHandleW(L"twfhrwsu.dll"));
  CHECK(!GetModuleHandleW(L"twsu.dll"));
}
