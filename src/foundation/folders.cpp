#include "foundation/folders.h"

#include <cwchar>
#include <string>
#include <string_view>

#include "foundation/files.h"
#include "foundation/paths.h"
#include "platform/bounded_text.h"
#include "platform/owners.h"

namespace {

constexpr wchar_t kEveryName[] = L"*";

CString Join(const wchar_t* folder, const wchar_t* name) {
  CString path = folder;
  path.Append(L"\\", 1);
  path.Append(name, std::wcslen(name));
  return path;
}

// Win32 cuts blanks and dots off the last name of a path, and a dot off any other. What is left is
// the name of another entry, which may be a link.
constexpr std::wstring_view kCutOffLastName = L". ";
constexpr std::wstring_view kCutOffMiddleName = L".";

bool IsVerbatim(std::wstring_view path) {
  return path.starts_with(L"\\\\?\\");
}

/// Whether the last name of `path` ends in one of `cutOff`, and so can't be reached by that path.
bool GetsCut(std::wstring_view path, std::wstring_view cutOff) {
  const std::wstring_view name = path.substr(path.find_last_of(L"\\/:") + 1);
  return !IsVerbatim(path) && name != L"." && name != L".." && !name.empty() &&
         cutOff.find(name.back()) != std::wstring_view::npos;
}

/// `path` as Win32 reads it, with no backslash at its end; empty when it can't be read.
std::wstring Resolved(const wchar_t* path) {
  std::wstring full(GetFullPathNameW(path, 0, nullptr, nullptr), L'\0');
  const DWORD length =
      GetFullPathNameW(path, static_cast<DWORD>(full.size()), full.data(), nullptr);
  full.resize(length < full.size() ? length : 0);
  if (full.ends_with(L'\\')) full.pop_back();
  return full;
}

/// Whether a search of `folder` looks into the very entry that a question about `folder` is
/// answered for. Its name is the last of the path in the question, but not in the search.
bool IsUnambiguous(const wchar_t* folder) {
  // A bare drive means its current folder, or the device, but its root once a name is joined on.
  if (std::wstring_view(folder).ends_with(L':') || GetsCut(folder, kCutOffLastName)) return false;
  return IsVerbatim(folder) ||
         Resolved(Join(folder, kEveryName)) == Resolved(folder) + L'\\' + kEveryName;
}

OwnedSearch StartSearch(const wchar_t* pattern, WIN32_FIND_DATAW& first) {
  return OwnedSearch(
      FindFirstFileExW(pattern, FindExInfoStandard, &first, FindExSearchNameMatch, nullptr, 0));
}

// Only a reparse point that stands for another name leads elsewhere; others, such as a cloud
// drive's folders, hold entries of their own. One of unknown kind is not trusted.
bool IsLink(const WIN32_FIND_DATAW& entry) {
  const DWORD tag = entry.dwReserved0;
  return (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
         (tag == 0 || IsReparseTagNameSurrogate(tag));
}

enum class PathKind { kFolder, kLinkToFolder, kOther };

PathKind KindOf(const WIN32_FIND_DATAW& entry) {
  if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return PathKind::kOther;
  return IsLink(entry) ? PathKind::kLinkToFolder : PathKind::kFolder;
}

/// Calls `visit` with the name and kind of each entry; true when the search ran to its end.
template <typename Visit>
bool Search(const wchar_t* folder, const wchar_t* pattern, Visit visit) {
  WIN32_FIND_DATAW entry = {};
  const OwnedSearch search = StartSearch(Join(folder, pattern), entry);
  if (!search) return false;
  do {
    const wchar_t* name = entry.cFileName;
    if (std::wcscmp(name, L".") != 0 && std::wcscmp(name, L"..") != 0) visit(name, KindOf(entry));
  } while (FindNextFileW(search.Get(), &entry));
  return GetLastError() == ERROR_NO_MORE_FILES;
}

/// Appends the selected entries to `entries`, and those that a walk may enter to `subfolders`.
bool List(const wchar_t* folder, const wchar_t* pattern, DWORD selection, CStringList& entries,
          CStringList* subfolders = nullptr) {
  return Search(folder, pattern, [&](const wchar_t* name, PathKind kind) {
    if (selection & (kind == PathKind::kOther ? kSelectFiles : kSelectFolders)) {
      entries.AddTail(Join(folder, name));
    }
    if (!subfolders || kind != PathKind::kFolder) return;
    CString subfolder = Join(folder, name);
    if (!GetsCut({subfolder, subfolder.GetLength()}, kCutOffMiddleName)) {
      subfolders->AddTail(std::move(subfolder));
    }
  });
}

// With a separator behind it, a link's name can be taken to mean its target. A root keeps its own.
CString WithoutLastSeparators(const wchar_t* path) {
  size_t length = std::wcslen(path);
  while (length > 1 && std::wcschr(L"\\/", path[length - 1]) && path[length - 2] != L':') --length;
  CString name;
  name.SetString(path, length);
  return name;
}

PathKind KindOf(const wchar_t* path) {
  const DWORD attributes = GetFileAttributesW(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return PathKind::kOther;
  }
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return PathKind::kFolder;

  WIN32_FIND_DATAW entry = {};
  StartSearch(path, entry);  // Only a search tells the kind of a reparse point.
  entry.dwFileAttributes = attributes;
  return KindOf(entry);
}

BOOL DeleteEvenIfReadOnly(const wchar_t* file) {
  ClearFileAttributes(file, FILE_ATTRIBUTE_READONLY);
  return DeleteFileW(file);
}

BOOL RemoveFolderOrLink(const wchar_t* folder) {
  ClearFileAttributes(folder, FILE_ATTRIBUTE_READONLY);
  return RemoveDirectoryW(folder) != FALSE;
}

int CountFailures(const CStringList& paths, BOOL (*remove)(const wchar_t*)) {
  int failures = 0;
  for (POSITION position = paths.GetHeadPosition(); position;) {
    const wchar_t* path = paths.GetNext(position);
    if (GetsCut(path, kCutOffLastName) || !remove(path)) ++failures;
  }
  return failures;
}

// A search that fails is no failure here: what it missed keeps the folder from being removed.
bool DeleteContents(const wchar_t* folder) {
  CStringList subfolders;
  CStringList links;
  CStringList files;
  Search(folder, kEveryName, [&](const wchar_t* name, PathKind kind) {
    CStringList& folders = kind == PathKind::kLinkToFolder ? links : subfolders;
    (kind == PathKind::kOther ? files : folders).AddTail(Join(folder, name));
  });
  int failures = CountFailures(subfolders, DeleteFolderTree);
  failures += CountFailures(links, RemoveFolderOrLink);
  failures += CountFailures(files, DeleteEvenIfReadOnly);
  return failures == 0;
}

bool MakeOrFindFolder(const wchar_t* path) {
  return CreateDirectoryW(path, nullptr) || IsFolder(path);
}

}  // namespace

BOOL EnumFolderEntries(const wchar_t* folder, CStringList* entries, DWORD selection,
                       const wchar_t* pattern) {
  if (IsNullOrEmpty(folder) || !entries) return FALSE;
  return List(folder, IsNullOrEmpty(pattern) ? kEveryName : pattern, selection, *entries);
}

void EnumFolderEntriesRecursive(const wchar_t* folder, CStringList* entries, DWORD selection,
                                const wchar_t* pattern, int depth) {
  if (IsNullOrEmpty(folder) || !entries) return;

  // Finding the subfolders takes a search for every name, which may serve the caller as well.
  const bool oneSearch = IsNullOrEmpty(pattern) || std::wcscmp(pattern, kEveryName) == 0;
  if (!oneSearch) List(folder, pattern, selection, *entries);
  CStringList subfolders;
  if (!List(folder, kEveryName, oneSearch ? selection : 0, *entries, &subfolders)) return;

  for (POSITION position = subfolders.GetHeadPosition(); position;) {
    const CString& subfolder = subfolders.GetNext(position);
    if (depth == 0) {
      EnumFolderEntries(subfolder, entries, selection, pattern);
    } else {
      EnumFolderEntriesRecursive(subfolder, entries, selection, pattern,
                                 depth < 0 ? -1 : depth - 1);
    }
  }
}

BOOL DeleteFolderTree(const wchar_t* folder) {
  if (IsNullOrEmpty(folder)) return FALSE;
  const CString path = WithoutLastSeparators(folder);
  const PathKind kind = IsUnambiguous(path) ? KindOf(path) : PathKind::kOther;
  if (kind == PathKind::kOther) return FALSE;
  return (kind == PathKind::kLinkToFolder || DeleteContents(path)) && RemoveFolderOrLink(path);
}

BOOL CreateFolder(const wchar_t* path, int withParents) {
  wchar_t folder[kPathCapacity];
  if (!CopyText(folder, kPathCapacity, path)) return FALSE;
  for (size_t end = std::wcslen(folder); end > 0 && folder[end - 1] == L'\\';)
    folder[--end] = L'\0';
  if (MakeOrFindFolder(folder)) return TRUE;
  if (withParents != 1) return FALSE;

  wchar_t parent[kPathCapacity];
  SplitPathName(folder, parent, nullptr);
  return *parent && CreateFolder(parent, 1) && MakeOrFindFolder(folder);
}
