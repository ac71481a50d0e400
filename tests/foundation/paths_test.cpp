#include "foundation/paths.h"

#include <psapi.h>

#include <memory>
#include <random>

#include "support/import_hook.h"
#include "support/process.h"
#include "support/test.h"
#include "support/test_heap.h"

extern "C" BOOL AskLibraryDirectory(wchar_t* folder);

namespace {

/// A folder of `length` characters that has a shorter ancestor.
std::wstring FolderOf(size_t length) {
  return L"C:\\up\\" + std::wstring(length - 6, L'd');
}

}  // namespace

TEST_CASE("the executable's folder ends in one backslash, and is whole or empty") {
  CHECK(Text(GetProcessImageDirectory()) == HostFolder() + L"\\");
  const struct {
    std::wstring image, folder;
  } rows[] = {{L"C:\\host.exe", L"C:\\"},
              {L"C:\\a\\\\host.exe", L"C:\\a\\"},
              {L"C:\\a\\\\\\host.exe", L"C:\\a\\\\"},
              {L"\\\\host.exe", L"\\\\"},
              {L"host.exe", L"host.exe\\"},
              {L"", L""},
              {FolderOf(259) + L"\\host.exe", FolderOf(259) + L"\\"},
              {FolderOf(260) + L"\\host.exe", L""}};
  for (const auto& row : rows) {
    const auto hook =
        HOOK_IMPORT(nullptr, K32GetModuleFileNameExW, [&](auto real, HANDLE, auto... arguments) {
          return ModuleNamed(row.image)(real, arguments...);
        });
    CHECK(Text(GetProcessImageDirectory()) == row.folder);
  }
}

TEST_CASE("a library's folder is its own, not the executable's") {
  const OwnedLibrary library = Load(Built(L"fixtures\\library_folder.dll"));
  wchar_t folder[MAX_PATH];
  CHECK(EXPORT_OF(library.Get(), AskLibraryDirectory)(folder) == TRUE);
  CHECK(folder == Built(L"fixtures"));
  CHECK(CopyLibraryDirectory(nullptr) == FALSE);
}

TEST_CASE("a library's folder that can't be had whole leaves the output alone") {
  const struct {
    std::wstring folder;
    bool copied, got;
  } rows[] = {{FolderOf(259), true, true},
              {FolderOf(260), false, true},
              {FolderOf(263), false, true},
              {FolderOf(264), false, false},
              {L"", false, false}};
  for (const auto& row : rows) {
    const auto hook = HOOK_IMPORT(nullptr, GetModuleFileNameW,
                                  ModuleNamed(row.folder.empty() ? L"" : row.folder + L"\\a.dll"));
    wchar_t buffer[MAX_PATH] = L"untouched";
    CString string = L"untouched";
    CHECK(CopyLibraryDirectory(buffer) == row.copied);
    CHECK(buffer == (row.copied ? row.folder : L"untouched"));
    CHECK(GetLibraryDirectory(string) == row.got);
    CHECK(Text(string) == (row.got ? row.folder : L"untouched"));
  }
}

TEST_CASE("a path splits at its last backslash") {
  const std::wstring longest(263, L'x');
  const struct {
    std::wstring path, folder, name;
  } rows[] = {{L"C:\\dir\\file.dll", L"C:\\dir", L"file.dll"},
              {L"a/file.dll", L"", L"a/file.dll"},
              {L"C:\\dir\\", L"C:\\dir", L""},
              {longest + L"\\" + longest, longest, longest}};
  wchar_t folder[600];
  wchar_t name[600];
  for (const auto& row : rows) {
    CHECK(SplitPathName(row.path.c_str(), folder, nullptr) == nullptr);
    CHECK(folder == row.folder);
    CHECK((SplitPathName(row.path.c_str(), nullptr, name) == name));
    CHECK(name == row.name);
    CString folderString = L"old";
    CString nameString = L"old";
    CHECK(Text(SplitPathNameString(row.path.c_str(), &folderString, &nameString)) == row.name);
    CHECK(Text(folderString) == row.folder);
    CHECK(Text(nameString) == row.name);
  }
  CHECK(SplitPathName(nullptr, folder, name) == nullptr);
  CHECK((*folder == 0 && *name == 0));
  for (const std::wstring& path : {longest + L"x\\name", L"dir\\x" + longest}) {
    CString folderString = L"old";
    CHECK(Text(SplitPathNameString(path.c_str(), &folderString, nullptr)).empty());
    CHECK(Text(folderString).empty());
  }
}

TEST_CASE("only a module on a fixed drive sets the flag") {
  const struct {
    const wchar_t* file;
    BOOL tested, fixed;
  } rows[] = {{L"C:\\a.dll", 1, 1}, {L"\\\\server\\share\\a.dll", 1, 0}, {L"C:", 0, 0}};
  for (const auto& row : rows) {
    const auto hook = HOOK_IMPORT(nullptr, GetModuleFileNameW, ModuleNamed(row.file));
    BOOL fixed = 7;
    CHECK(IsModuleOnFixedDrive(nullptr, &fixed) == row.tested);
    CHECK(fixed == row.fixed);
  }
  CHECK(IsModuleOnFixedDrive(nullptr, nullptr) == FALSE);
}

TEST_CASE("a command line splits after its program") {
  const std::wstring longest(519, L'p');
  const struct {
    std::wstring line;
    HRESULT result;
    std::wstring program, arguments;
  } rows[] = {{L"  \"C:\\a b/c.exe\"  -x \"y  ", S_OK, L"\"C:\\a b/c.exe\"", L"-x \"y  "},
              {L"a\"b c\"d e", S_OK, L"a\"b c\"", L"d e"},
              {L"app/s /t", S_OK, L"app", L"/s /t"},
              {L" /s", S_OK, L"", L"/s"},
              {L"app\tx", S_OK, L"app\tx", L""},
              {L"   ", S_OK, L"", L""},
              {L"\"open x", E_FAIL, L"", L""},
              {longest, S_OK, longest, L""},
              {longest + L" ", E_FAIL, L"", L""}};
  for (const auto& row : rows) {
    CAPTURE(row.line);
    wchar_t program[kCommandLineCapacity] = L"old";
    wchar_t arguments[kCommandLineCapacity] = L"old";
    CHECK(SplitCommandLine(row.line.c_str(), program, arguments) == row.result);
    CHECK(program == row.program);
    CHECK(arguments == row.arguments);
    CHECK(SplitCommandLine(row.line.c_str(), nullptr, nullptr) == row.result);
  }
}

TEST_CASE("random command lines stay within their buffers and lose nothing but blanks") {
  std::mt19937 random(2);
  for (int round = 0; round < 3000; ++round) {
    std::wstring line(round % 2 ? random() % 12 : 510 + random() % 20, L'a');
    for (wchar_t& c : line) c = random() % (line.size() / 3 + 1) ? L'a' : L" \"/\t"[random() % 4];
    bool sound = false;
    {
      const TestHeap heap;
      const auto input = std::make_unique<wchar_t[]>(line.size() + 1);
      const auto program = std::make_unique<wchar_t[]>(kCommandLineCapacity);
      const auto arguments = std::make_unique<wchar_t[]>(kCommandLineCapacity);
      line.copy(input.get(), line.size());
      const HRESULT result = SplitCommandLine(input.get(), program.get(), arguments.get());
      std::wstring parts = std::wstring(program.get()) + arguments.get();
      std::erase(parts, L' ');
      std::erase(line, L' ');
      sound = result == S_OK ? parts == line : result == E_FAIL && parts.empty();
    }
    CHECK_MESSAGE(sound, line);
  }
}

TEST_CASE("only a drive's root or a share makes a path absolute") {
  const struct {
    const wchar_t* path;
    const wchar_t* base;
    std::wstring expected;
  } rows[] = {
      {L"x", L"C:\\b", L"C:\\b\\x"}, {L"D:\\", L"C:\\b", L"D:\\"}, {L"\\\\s", L"C:\\b", L"\\\\s"},
      {L"\\\\", L"b", L"b\\\\\\"},   {L"D:x", L"b", L"b\\D:x"},    {L"\\xy", L"b\\", L"b\\\\\\xy"},
      {L"x", L"", L"\\x"},           {L"", L"b", L"untouched"}};
  for (const auto& row : rows) {
    wchar_t output[32] = L"untouched";
    CHECK(MakeAbsolutePath(output, row.path, row.base) == (*row.path != 0));
    CHECK(output == row.expected);
  }
}
