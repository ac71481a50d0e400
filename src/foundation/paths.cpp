#include "foundation/paths.h"

#include <psapi.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/bounded_text.h"
#include "platform/module_file_name.h"
#include "platform/module_state.h"

namespace {

using Text = std::wstring_view;

struct PathParts {
  Text folder;
  Text name;
};

PathParts Split(Text path) {
  const size_t separator = path.rfind(L'\\');
  if (separator == Text::npos) return {L"", path};
  return {path.substr(0, separator), path.substr(separator + 1)};
}

/// Writes to a buffer that may be null, and that the caller has promised is large enough.
void Store(wchar_t* buffer, Text text) {
  if (buffer) CopyText(buffer, text.size() + 1, text.data(), text.size());
}

CString ToCString(Text text) {
  CString result;
  result.SetString(text.data(), text.size());
  return result;
}

DWORD WINAPI ReadImageName(HMODULE module, wchar_t* buffer, DWORD capacity) {
  return GetModuleFileNameExW(GetCurrentProcess(), module, buffer, capacity);
}

bool ReadLibraryFolder(wchar_t* buffer, size_t capacity) {
  const ModuleFileName library(AfxGetModuleState()->m_hCurrentInstanceHandle);
  const Text folder = Split(library.Path()).folder;
  if (library.Path().empty() || folder.size() >= capacity) return false;
  Store(buffer, folder);
  return true;
}

Text SkipBlanks(Text text) {
  return text.substr(std::min(text.find_first_not_of(L' '), text.size()));
}

/// The length of the program at the start of `line`; none when its quote is never closed.
std::optional<size_t> ProgramLength(Text line) {
  const size_t stop = line.find_first_of(L"\" /");
  if (stop == Text::npos) return line.size();
  if (line[stop] != L'"') return stop;
  const size_t closingQuote = line.find(L'"', stop + 1);
  if (closingQuote == Text::npos) return {};
  return closingQuote + 1;
}

bool IsAbsolute(Text path) {
  return path.size() >= 3 && (path.starts_with(L"\\\\") || path.substr(1, 2) == L":\\");
}

}  // namespace

CString GetProcessImageDirectory() {
  const ModuleFileName image(nullptr, ReadImageName);
  const size_t separator = image.Path().rfind(L'\\');
  Text folder = image.Path().substr(0, separator);
  if (separator != Text::npos && folder.size() >= 2 && folder.ends_with(L'\\')) {
    folder.remove_suffix(1);
  }
  if (image.Path().empty() || folder.size() >= MAX_PATH) return {};

  CString result = ToCString(folder);
  result.Append(L"\\", 1);
  return result;
}

BOOL CopyLibraryDirectory(wchar_t* folder) {
  return folder && ReadLibraryFolder(folder, MAX_PATH);
}

BOOL GetLibraryDirectory(CString& folder) {
  wchar_t buffer[kPathCapacity];
  if (!ReadLibraryFolder(buffer, ARRAYSIZE(buffer))) return FALSE;
  folder = buffer;
  return TRUE;
}

wchar_t* SplitPathName(const wchar_t* path, wchar_t* folder, wchar_t* name) {
  const PathParts parts = Split(path ? path : L"");
  Store(folder, parts.folder);
  Store(name, parts.name);
  return path ? name : nullptr;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): an output may be the path's own string.
CString SplitPathNameString(CString path, CString* folder, CString* name) {
  PathParts parts = Split(static_cast<const wchar_t*>(path));
  if (std::max(parts.folder.size(), parts.name.size()) >= kPathCapacity) parts = {L"", L""};
  if (folder) *folder = ToCString(parts.folder);
  if (name) *name = ToCString(parts.name);
  return ToCString(parts.name);
}

BOOL IsModuleOnFixedDrive(HMODULE module, BOOL* fixed) {
  constexpr size_t kRootLength = 3;
  if (!fixed) return FALSE;
  *fixed = FALSE;
  const ModuleFileName file(module);
  if (file.Path().size() < kRootLength) return FALSE;

  wchar_t root[kRootLength + 1];
  Store(root, file.Path().substr(0, kRootLength));
  *fixed = GetDriveTypeW(root) == DRIVE_FIXED;
  return TRUE;
}

HRESULT SplitCommandLine(const wchar_t* commandLine, wchar_t* program, wchar_t* arguments) {
  wchar_t copy[kCommandLineCapacity];
  const bool fits = CopyText(copy, ARRAYSIZE(copy), commandLine);
  Store(program, L"");
  Store(arguments, L"");

  const Text line = SkipBlanks(copy);
  const auto length = ProgramLength(line);
  if (!fits || !length) return E_FAIL;
  Store(program, line.substr(0, *length));
  Store(arguments, SkipBlanks(line.substr(*length)));
  return S_OK;
}

BOOL MakeAbsolutePath(wchar_t* output, const wchar_t* path, const wchar_t* base) {
  if (*path == L'\0') return FALSE;
  if (IsAbsolute(path)) {
    Store(output, path);
    return TRUE;
  }
  // The path goes first, so that `output` may be the buffer that holds either input.
  const Text folder = base;
  Store(output + folder.size() + 1, path);
  Store(output, folder);
  output[folder.size()] = L'\\';
  return TRUE;
}
