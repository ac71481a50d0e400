#include "foundation/folders.h"

#include <cwchar>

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
    if (subfolders && kind == PathKind::kFolder) subfolders->AddTail(Join(folder, name));
  });
}

PathKind KindOf(const wchar_t* path) {
  // With a separator behind it, a link's name can be taken to mean its target.
  size_t length = std::wcslen(path);
  while (length > 1 && std::wcschr(L"\\/", path[length - 1]) && path[length - 2] != L':') --length;
  CString name;
  name.SetString(path, length);

  const DWORD attributes = GetFileAttributesW(name);
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return PathKind::kOther;
  }
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return PathKind::kFolder;

  WIN32_FIND_DATAW entry = {};
  StartSearch(name, entry);  // Only a search tells the kind of a reparse point.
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
    if (!remove(paths.GetNext(position))) ++failures;
  }
  return failures;
}

// A search that fails is no failure here: what it missed keeps the folder from being removed.
bool DeleteContents(const wchar_t* folder) {
  // The search says which are links. Asked by name, Windows would drop a trailing blank and answer
  // for another entry.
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
  const PathKind kind = IsNullOrEmpty(folder) ? PathKind::kOther : KindOf(folder);
  if (kind == PathKind::kOther) return FALSE;
  return (kind == PathKind::kLinkToFolder || DeleteContents(folder)) && RemoveFolderOrLink(folder);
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
