#include "foundation/loader.h"

#include <strsafe.h>

#include <string_view>

#include "foundation/version.h"
#include "platform/bounded_text.h"
#include "platform/module_file_name.h"
#include "platform/owners.h"

namespace {

constexpr size_t kAppPathsFolderCapacity = 261;
constexpr LONG kAppPathsDataBytes = 521;
constexpr size_t kLongestCaption = 80;
constexpr size_t kMessageCapacity = 264;

struct Messages {
  const wchar_t* notLoaded;
  const wchar_t* versionUnreadable;
  const wchar_t* versionDiffers;
};

constexpr Messages kCompanionMessages = {
    L"DLL %s could not be loaded.", L"Failed querying revision of DLL:\n\n%s",
    L"The version of DLL is not compatible (%s, required is %s).\n\n%s"};

constexpr Messages kResourceMessages = {
    L"Resource DLL %s could not be loaded.", L"Failed querying revision of resource DLL:\n\n%s",
    L"The version of resource DLL is not compatible (%s, required is %s).\n\n%s"};

HINSTANCE TryPath(const wchar_t* candidate, wchar_t* foundPath) {
  if (IsNullOrEmpty(candidate) || wcsnlen(candidate, kPathCapacity) == kPathCapacity) {
    return nullptr;
  }
  const HINSTANCE library = LoadLibraryW(candidate);
  if (library) CopyText(foundPath, kPathCapacity, candidate);
  return library;
}

HINSTANCE TryFolder(std::wstring_view folder, const wchar_t* name, wchar_t* foundPath) {
  wchar_t candidate[kPathCapacity];
  const bool joined =
      !folder.empty() && CopyText(candidate, kPathCapacity, folder.data(), folder.size()) &&
      (folder.ends_with(L'\\') || SUCCEEDED(StringCchCatW(candidate, kPathCapacity, L"\\"))) &&
      SUCCEEDED(StringCchCatW(candidate, kPathCapacity, name));
  return joined ? TryPath(candidate, foundPath) : nullptr;
}

HINSTANCE LoadWithMessage(const Messages& messages, HINSTANCE searchModule, const wchar_t* name,
                          const wchar_t* appPathsName, const _tagSVersionTag* required,
                          const wchar_t* explicitPath, const wchar_t* caption,
                          _tagSVersionTag* foundVersion, wchar_t* foundPath) {
  if (!name || !required || !caption || wcsnlen(caption, kLongestCaption + 1) > kLongestCaption) {
    return nullptr;
  }
  HINSTANCE library = nullptr;
  _tagSVersionTag version = {};
  wchar_t path[kPathCapacity] = L"";
  const int result = LoadCompanionLibrary(&library, searchModule, name, appPathsName, required,
                                          explicitPath, &version, path);

  // Worded before the outputs are written, since a caller may use its inputs' storage for them.
  wchar_t message[kMessageCapacity] = L"";
  if (result == kLibraryNotLoaded) {
    StringCchPrintfW(message, kMessageCapacity, messages.notLoaded, name);
  } else if (result == kLibraryVersionUnreadable) {
    StringCchPrintfW(message, kMessageCapacity, messages.versionUnreadable, path);
  } else if (result == kLibraryVersionDiffers) {
    wchar_t foundText[kVersionTextCapacity];
    wchar_t requiredText[kVersionTextCapacity];
    StringCchPrintfW(message, kMessageCapacity, messages.versionDiffers,
                     FormatVersionTag(foundText, &version),
                     FormatVersionTag(requiredText, required), path);
  }

  if (foundVersion) *foundVersion = version;
  if (foundPath) CopyText(foundPath, kPathCapacity, path);
  if (result != kLibraryAccepted) MessageBoxW(nullptr, message, caption, MB_ICONERROR);
  return library;
}

}  // namespace

BOOL ReadAppPathsFolder(wchar_t* folder, const wchar_t* appPathsName) {
  *folder = L'\0';
  if (IsNullOrEmpty(appPathsName)) return FALSE;

  wchar_t key[kPathCapacity];
  if (FAILED(StringCchPrintfW(key, ARRAYSIZE(key),
                              L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\%s\\Path",
                              appPathsName))) {
    return FALSE;
  }
  wchar_t data[kPathCapacity] = L"";
  LONG size = kAppPathsDataBytes;
  if (RegQueryValueW(HKEY_LOCAL_MACHINE, key, data, &size) != ERROR_SUCCESS) return FALSE;
  CopyText(folder, kAppPathsFolderCapacity, data,
           wcsnlen(data, static_cast<size_t>(size) / sizeof(wchar_t)));
  return *folder != L'\0';
}

HINSTANCE FindAndLoadLibrary(wchar_t* foundPath, const wchar_t* name, HINSTANCE searchModule,
                             const wchar_t* appPathsName, const wchar_t* explicitPath) {
  if (!foundPath) return nullptr;
  *foundPath = L'\0';
  if (IsNullOrEmpty(name)) return nullptr;

  HINSTANCE library = TryFolder(ModuleFileName(searchModule).Folder(), name, foundPath);
  wchar_t appFolder[kAppPathsFolderCapacity];
  if (!library && ReadAppPathsFolder(appFolder, appPathsName)) {
    library = TryFolder(appFolder, name, foundPath);
  }
  if (!library) library = TryPath(explicitPath, foundPath);
  return library ? library : TryPath(name, foundPath);
}

int LoadCompanionLibrary(HINSTANCE* library, HINSTANCE searchModule, const wchar_t* name,
                         const wchar_t* appPathsName, const _tagSVersionTag* required,
                         const wchar_t* explicitPath, _tagSVersionTag* foundVersion,
                         wchar_t* foundPath) {
  if (!library) return kLibraryBadArgument;
  *library = nullptr;
  if (!name || !required) return kLibraryBadArgument;

  wchar_t path[kPathCapacity];
  OwnedLibrary loaded(FindAndLoadLibrary(path, name, searchModule, appPathsName, explicitPath));
  if (!loaded) return kLibraryNotLoaded;
  if (foundPath) CopyText(foundPath, kPathCapacity, path);

  _tagSVersionTag version = {};
  if (FAILED(GetFileVersionTag(path, &version))) return kLibraryVersionUnreadable;
  const bool matches = CompareVersionTag(&version, required) == 0;
  if (foundVersion) *foundVersion = version;
  if (!matches) return kLibraryVersionDiffers;

  *library = loaded.Release();
  return kLibraryAccepted;
}

int LoadResourceLibrary(HINSTANCE* library, HINSTANCE searchModule, const wchar_t* name,
                        const wchar_t* appPathsName, const _tagSVersionTag* required,
                        const wchar_t* explicitPath, _tagSVersionTag* foundVersion,
                        wchar_t* foundPath) {
  return LoadCompanionLibrary(library, searchModule, name, appPathsName, required, explicitPath,
                              foundVersion, foundPath);
}

HINSTANCE LoadCompanionLibraryWithMessage(HINSTANCE searchModule, const wchar_t* name,
                                          const wchar_t* appPathsName,
                                          const _tagSVersionTag* required,
                                          const wchar_t* explicitPath, const wchar_t* caption,
                                          _tagSVersionTag* foundVersion, wchar_t* foundPath) {
  return LoadWithMessage(kCompanionMessages, searchModule, name, appPathsName, required,
                         explicitPath, caption, foundVersion, foundPath);
}

HINSTANCE LoadResourceLibraryWithMessage(HINSTANCE searchModule, const wchar_t* name,
                                         const wchar_t* appPathsName,
                                         const _tagSVersionTag* required,
                                         const wchar_t* explicitPath, const wchar_t* caption,
                                         _tagSVersionTag* foundVersion, wchar_t* foundPath) {
  return LoadWithMessage(kResourceMessages, searchModule, name, appPathsName, required,
                         explicitPath, caption, foundVersion, foundPath);
}
