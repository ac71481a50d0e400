/*
 * Tests the search for a companion or resource DLL, the check of its version, and the results,
 * outputs and messages of the loading functions. Small DLLs from the fixtures folder are copied to
 * where each search should find them, and a temporary registry hive supplies the App Paths entry.
 * The plain functions return a number; those with a message return the library and show a box on
 * failure. Handles go straight into owners, so that a DLL is unloaded before its file is deleted
 * or the next search begins.
 */
#include "foundation/loader.h"

#include <vector>

#include "foundation/version.h"
#include "support/import_hook.h"
#include "support/process.h"
#include "support/temp_folder.h"
#include "support/temp_hive.h"
#include "support/test.h"

namespace {

// The order of the fields is not the printed one: this reads as 12.1.0.0.
constexpr _tagSVersionTag kRequired = {0, 1, 12, 0};
const std::wstring kAppEntry = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\app.exe";

struct AppPaths : TempHive {
  // The hive takes the place of HKEY_LOCAL_MACHINE, so the entry that the tests register is the
  // one that the loader reads.
  AppPaths() { StandInFor(HKEY_LOCAL_MACHINE); }
  void Register(const std::wstring& folder) {
    Put(kAppEntry + L"\\Path", L"", {REG_SZ, BytesOf(folder + L'\0')});
  }
};

std::wstring Fixture(const std::wstring& name) {
  return Built(L"fixtures\\" + name);
}

// The nines and the word are marks: where they are still there after a call, the output was not
// written.
struct Outputs {
  _tagSVersionTag version = {9, 9, 9, 9};
  wchar_t path[kPathCapacity] = L"untouched";

  std::wstring Version() const {
    wchar_t text[kVersionTextCapacity];
    return FormatVersionTag(text, &version);
  }
};

/// Collects the text of each message box in place of showing it.
auto RecordMessages(std::vector<std::wstring>& messages, const std::wstring& expectedCaption) {
  // The lambda refers to both arguments, so they must outlive the returned hook. That is why
  // callers pass named strings, even for an empty caption.
  return HOOK_IMPORT(nullptr, MessageBoxW,
                     [&](auto, HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
                       CHECK((!owner && caption == expectedCaption && type == MB_ICONERROR));
                       messages.emplace_back(text);
                       return IDOK;
                     });
}

}  // namespace

TEST_CASE_FIXTURE(AppPaths, "the App Paths folder is the default value of the key named Path") {
  wchar_t folder[261] = L"old";
  // A value called Path on the program's own key must not be taken for the default value of the
  // subkey called Path, which does not exist yet.
  Put(kAppEntry, L"Path", {REG_SZ, BytesOf(L"C:\\value\0"s)});
  for (const wchar_t* name : {L"app.exe", L"", static_cast<const wchar_t*>(nullptr)}) {
    CHECK(ReadAppPathsFolder(folder, name) == FALSE);
    CHECK(folder == L""s);
  }
  // The text comes back as stored, with no variable expanded and no quotes removed.
  for (const std::wstring& text : {L"%A%;\"b\""s, std::wstring(259, L'x')}) {
    Register(text);
    CHECK(ReadAppPathsFolder(folder, L"app.exe") == TRUE);
    CHECK(folder == text);
  }
  // The limit applies to the stored data, terminator included: 259 characters and a terminator
  // make 260 and fit, 260 and a terminator do not. The last check stores 260 without a terminator,
  // which fit again and get one in the buffer.
  for (const std::wstring& text : {L""s, std::wstring(260, L'x')}) {
    Register(text);
    CHECK(ReadAppPathsFolder(folder, L"app.exe") == FALSE);
    CHECK(folder == L""s);
  }
  Put(kAppEntry + L"\\Path", L"", {REG_SZ, BytesOf(std::wstring(260, L'x'))});
  CHECK(ReadAppPathsFolder(folder, L"app.exe") == TRUE);
  CHECK(folder == std::wstring(260, L'x'));
}

TEST_CASE_FIXTURE(AppPaths, "the four places are tried in order") {
  const TempFolder temp;
  const std::wstring library = Fixture(L"recorder.dll");
  const FileBesideHost besideHost(L"fixtures\\recorder.dll", L"lib.dll");
  Register(temp.MakeFolder(L"app") + L"\\");
  // Adds this folder to the loader's own search, so that the bare name lib.dll can be found as the
  // last resort.
  SetDllDirectoryW(temp.MakeFolder(L"system").c_str());
  temp.MakeCopy(L"system\\lib.dll", library);
  const std::wstring explicitPath = temp.MakeCopy(L"other.dll", library);
  const OwnedLibrary module = Load(temp.MakeCopy(L"module.dll", Fixture(L"no_version.dll")));

  wchar_t found[kPathCapacity];
  const auto find = [&](HINSTANCE searchModule) {
    // Unloaded on return. A copy still loaded would keep its file from being deleted, and could
    // answer for the bare name.
    const OwnedLibrary loaded(
        FindAndLoadLibrary(found, L"lib.dll", searchModule, L"app.exe", explicitPath.c_str()));
    // The prefix tells a failure from a success that wrote the same text.
    return loaded ? found : L"none:"s + found;
  };
  // Without a module the search starts in the folder of the host program.
  CHECK(find(nullptr) == besideHost.path);
  DeleteFileW(besideHost.path.c_str());
  // The whole list is built before the first round, so all three copies exist at once. Each round
  // deletes the winner, and the next place has to take over.
  for (const std::wstring& place : {temp.MakeCopy(L"lib.dll", library),
                                    temp.MakeCopy(L"app\\lib.dll", library), explicitPath}) {
    CHECK(find(module.Get()) == place);
    REQUIRE(DeleteFileW(place.c_str()));
  }
  // The path reported is the bare name as it was given to the loader, not the full path of the
  // file.
  CHECK(find(module.Get()) == L"lib.dll"s);
  SetDllDirectoryW(nullptr);
  CHECK(find(module.Get()) == L"none:"s);
}

TEST_CASE_FIXTURE(AppPaths, "every form searches where it is told, and needs no outputs") {
  const TempFolder temp;
  Register(temp.MakeFolder(L"app"));
  const OwnedLibrary module = Load(temp.MakeCopy(L"module.dll", Fixture(L"no_version.dll")));
  temp.MakeCopy(L"beside.dll", Fixture(L"recorder.dll"));
  temp.MakeCopy(L"app\\registered.dll", Fixture(L"recorder.dll"));
  std::vector<std::wstring> messages;
  const std::wstring caption;
  const auto hook = RecordMessages(messages, caption);

  for (const std::wstring name : {L"beside.dll", L"registered.dll", L"missing.dll"}) {
    CAPTURE(name);
    const bool present = name != L"missing.dll";
    for (const auto load : {LoadCompanionLibrary, LoadResourceLibrary}) {
      HINSTANCE library = nullptr;
      // A null version and a null path must be accepted whether the DLL is found or not.
      load(&library, module.Get(), name.c_str(), L"app.exe", &kRequired, nullptr, nullptr, nullptr);
      CHECK(static_cast<bool>(OwnedLibrary(library)) == present);
    }
    for (const auto load : {LoadCompanionLibraryWithMessage, LoadResourceLibraryWithMessage}) {
      const OwnedLibrary library(load(module.Get(), name.c_str(), L"app.exe", &kRequired, nullptr,
                                      caption.c_str(), nullptr, nullptr));
      CHECK(static_cast<bool>(library) == present);
    }
  }
  // One for each of the two functions with a message, both for missing.dll.
  CHECK(messages.size() == 2);
}

TEST_CASE_FIXTURE(AppPaths, "only whole candidates of up to 263 characters are tried") {
  // 6 + 251 characters make 257, and \l.dll adds 6 more for the full 263. One more d gives 264,
  // and that candidate is left out whole, not cut.
  const std::wstring fits = L"C:\\up\\" + std::wstring(251, L'd');
  const std::wstring tooLong = fits + L"d";
  // The first module name is itself longer than 263 characters, which does not matter, as only its
  // folder goes into a candidate. A module name without a folder adds no candidate, and an empty
  // library name leaves even the explicit path untried.
  const struct {
    std::wstring module, appFolder, explicitPath, name, tried;
  } rows[] = {
      {fits + L"\\a-long-name.exe", L"D:", L"", L"l.dll", fits + L"\\l.dll|D:\\l.dll|l.dll|"},
      {tooLong + L"\\h.exe", tooLong, tooLong + L"\\l.dll", L"l.dll", L"l.dll|"},
      {tooLong + L"deep\\h.exe", L"", L"x", L"l.dll", L"x|l.dll|"},
      {L"h.exe", L"", L"", L"l.dll", L"l.dll|"},
      {L"C:\\h.exe", L"D:", L"x", L"", L""}};
  for (const auto& row : rows) {
    Register(row.appFolder);
    std::wstring tried;
    const auto name = HOOK_IMPORT(nullptr, GetModuleFileNameW, ModuleNamed(row.module));
    // Each load is noted and refused, so the search runs through all its places.
    const auto load = HOOK_IMPORT(nullptr, LoadLibraryW, [&](auto, const wchar_t* path) {
      tried += path + L"|"s;
      return nullptr;
    });
    wchar_t found[kPathCapacity];
    // Without a buffer for the path nothing may be tried. Both calls add to the same text, and yet
    // it holds each candidate once.
    FindAndLoadLibrary(nullptr, row.name.c_str(), nullptr, L"app.exe", row.explicitPath.c_str());
    FindAndLoadLibrary(found, row.name.c_str(), nullptr, L"app.exe", row.explicitPath.c_str());
    CHECK(tried == row.tried);
  }
}

TEST_CASE("each outcome has its result, its outputs and its message, and only one stays loaded") {
  // The longest caption that is accepted; 81 characters are refused in the next case.
  const std::wstring caption(80, L'c');
  const struct {
    std::wstring file;
    int result;
    std::wstring version, companionMessage, resourceMessage;
  } rows[] = {
      {L"recorder.dll", 0, L"12.1.0.7", L"", L""},
      {L"missing.dll", 2, L"", L"DLL x%s.dll could not be loaded.",
       L"Resource DLL x%s.dll could not be loaded."},
      {L"no_version.dll", 3, L"", L"Failed querying revision of DLL:\n\n",
       L"Failed querying revision of resource DLL:\n\n"},
      {L"older.dll", 4, L"12.0.9.7",
       L"The version of DLL is not compatible (12.0.9.7, required is 12.1.0.0).\n\n",
       L"The version of resource DLL is not compatible (12.0.9.7, required is 12.1.0.0).\n\n"},
      {L"other_build.dll", 4, L"12.1.1.7",
       L"The version of DLL is not compatible (12.1.1.7, required is 12.1.0.0).\n\n",
       L"The version of resource DLL is not compatible (12.1.1.7, required is 12.1.0.0).\n\n"}};
  for (const auto& row : rows) {
    CAPTURE(row.file);
    const std::wstring file = Fixture(row.file);
    const std::wstring foundPath = row.result == 2 ? L"" : file;
    const auto checkLoaded = [&](HINSTANCE library) {
      const OwnedLibrary owner(library);
      CHECK((library != nullptr) == (row.result == 0));
      // Looking the file up by name shows that a refused DLL was unloaded again, and not just
      // withheld from the caller.
      CHECK(GetModuleHandleW(row.file.c_str()) == library);
    };

    for (const auto load : {LoadCompanionLibrary, LoadResourceLibrary}) {
      Outputs out;
      // Starts as a valid handle, so a failing call must itself set it to null.
      HINSTANCE library = GetModuleHandleW(nullptr);
      CHECK(load(&library, nullptr, L"x%s.dll", nullptr, &kRequired, file.c_str(), &out.version,
                 out.path) == row.result);
      checkLoaded(library);
      CHECK(out.Version() == (row.version.empty() ? L"9.9.9.9" : row.version));
      CHECK(out.path == (foundPath.empty() ? L"untouched" : foundPath));
    }

    std::vector<std::wstring> messages;
    const auto hook = RecordMessages(messages, caption);
    for (const auto load : {LoadCompanionLibraryWithMessage, LoadResourceLibraryWithMessage}) {
      Outputs out;
      checkLoaded(load(nullptr, L"x%s.dll", nullptr, &kRequired, file.c_str(), caption.c_str(),
                       &out.version, out.path));
      CHECK(out.Version() == (row.version.empty() ? L"0.0.0.0" : row.version));
      CHECK(out.path == foundPath);
    }
    REQUIRE(messages.size() == (row.result == 0 ? 0 : 2));
    if (messages.empty()) continue;
    CHECK(messages[0] == row.companionMessage + foundPath);
    CHECK(messages[1] == row.resourceMessage + foundPath);
  }
}

TEST_CASE("bad arguments are refused in silence, and a long message is cut") {
  const std::wstring file = Fixture(L"recorder.dll");
  const wchar_t* name = file.c_str();
  Outputs out;
  const auto plain = [&](HINSTANCE* library, const wchar_t* what, const _tagSVersionTag* required) {
    return LoadCompanionLibrary(library, nullptr, what, nullptr, required, name, &out.version,
                                out.path);
  };
  HINSTANCE library = GetModuleHandleW(nullptr);
  CHECK(plain(nullptr, name, &kRequired) == 1);
  // The handle is set to null even though the name is refused.
  CHECK(plain(&library, nullptr, &kRequired) == 1);
  CHECK(library == nullptr);
  CHECK(plain(&library, name, nullptr) == 1);
  // An empty name is a valid argument that finds nothing, hence 2 and not 1.
  CHECK(plain(&library, L"", &kRequired) == 2);

  std::vector<std::wstring> messages;
  const std::wstring noCaption;
  const auto hook = RecordMessages(messages, noCaption);
  const auto withMessage = [&](const wchar_t* what, const _tagSVersionTag* required,
                               const wchar_t* caption) {
    return LoadCompanionLibraryWithMessage(nullptr, what, nullptr, required, nullptr, caption,
                                           &out.version, out.path);
  };
  CHECK(!withMessage(nullptr, &kRequired, L""));
  CHECK(!withMessage(name, nullptr, L""));
  CHECK(!withMessage(name, &kRequired, nullptr));
  CHECK(!withMessage(name, &kRequired, std::wstring(81, L'c').c_str()));
  // Neither the plain calls nor the four refused ones have written an output; these refusals come
  // before the clearing.
  CHECK(out.Version() + out.path == L"9.9.9.9untouched"s);

  CHECK(!withMessage(std::wstring(300, L'n').c_str(), &kRequired, L""));
  // The four refusals before it showed no box.
  REQUIRE(messages.size() == 1);
  // 4 + 259 = 263 characters; the rest of the name and the words after it are dropped.
  CHECK(messages[0] == L"DLL " + std::wstring(259, L'n'));
}
