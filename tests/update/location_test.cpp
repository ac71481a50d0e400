#include "update/location.h"

#include "support/import_hook.h"
#include "support/temp_folder.h"
#include "support/test.h"

TEST_CASE("the executable's true folder is written when it fits, and never a part of it") {
  const std::wstring deep =
      L"C:\\" + std::wstring(200, L'a') + L"\\" + std::wstring(99, L'b') + L"\\";
  const struct {
    std::wstring executable;
    DWORD capacity;
    BOOL result;
    std::wstring buffer;
  } rows[] = {
      {L"C:\\app\\host.exe", 8, TRUE, L"C:\\app\\"},
      {L"C:\\app\\host.exe", 7, FALSE, L""},
      {L"C:\\app\\host.exe", 0, FALSE, L"untouched"},
      {L"host.exe", 261, FALSE, L"untouched"},
      {L"", 261, FALSE, L"untouched"},
      {deep + L"host.exe", 261, FALSE, L""},
      {deep + L"host.exe", 2048, TRUE, deep},
      {L"C:\\app\\" + std::wstring(255, L'h'), 261, TRUE, L"C:\\app\\"},
  };
  for (const auto& row : rows) {
    CAPTURE(row.executable);
    CAPTURE(row.capacity);
    const auto hook = HOOK_IMPORT(nullptr, GetModuleFileNameW, ModuleNamed(row.executable));
    wchar_t buffer[2048] = L"untouched";
    CHECK(GetExeDirectory(buffer, row.capacity) == row.result);
    CHECK(buffer == row.buffer);
  }
}

TEST_CASE("the program is found in a folder of up to 244 characters") {
  const TempFolder temp;
  for (const size_t length : {244u, 245u}) {
    const std::wstring name(length - temp.path.size() - 2, L'f');
    const std::wstring folder = temp.MakeFolder(name);
    temp.MakeFile(name + L"\\TwLiveUpdate.exe");
    temp.MakeFile(name + L"\\TwLiveUpdate.ex");
    const auto hook = HOOK_IMPORT(nullptr, GetModuleFileNameW, ModuleNamed(folder + L"\\host.exe"));
    CHECK(IsUpdateProgramPresent() == (length == 244));
  }
}
