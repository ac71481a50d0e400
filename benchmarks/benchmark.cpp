// Times library calls against the bare Win32 calls that do the same job, in alternation.
#include <windows.h>

#include <shlwapi.h>
#include <twfhrwsu/twfhrwsu.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "foundation/files.h"
#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/registry_trees.h"
#include "foundation/registry_values.h"
#include "foundation/version.h"
#include "platform/owners.h"

namespace {

/// Gives whether it succeeded, since a failing call would be timed doing less.
using Job = std::function<bool()>;

constexpr int kRounds = 101;
constexpr wchar_t kKey[] = L"Software\\twfhrwsu-benchmark";
constexpr wchar_t kSourceKey[] = L"Software\\twfhrwsu-benchmark\\source";
constexpr wchar_t kTargetKey[] = L"Software\\twfhrwsu-benchmark\\target";

void Require(bool succeeded) {
  if (succeeded) return;
  std::puts("A call failed.");
  std::exit(1);
}

double Time(const Job& job, int calls) {
  LARGE_INTEGER start;
  LARGE_INTEGER end;
  QueryPerformanceCounter(&start);
  for (int call = 0; call < calls; ++call) Require(job());
  QueryPerformanceCounter(&end);
  return static_cast<double>(end.QuadPart - start.QuadPart);
}

void Compare(const char* title, int calls, const Job& measured, const Job& baseline) {
  std::vector<double> ratios;
  for (int round = 0; round < kRounds; ++round) {
    const bool measuredFirst = round % 2 == 0;
    const double first = Time(measuredFirst ? measured : baseline, calls);
    const double second = Time(measuredFirst ? baseline : measured, calls);
    ratios.push_back(measuredFirst ? first / second : second / first);
  }
  std::ranges::sort(ratios);
  std::printf("%-50s %5.2f  (quartiles %.2f and %.2f)\n", title, ratios[kRounds / 2],
              ratios[kRounds / 4], ratios[kRounds * 3 / 4]);
}

OwnedKey BareOpen(HKEY root, const wchar_t* path, REGSAM access) {
  HKEY key = nullptr;
  RegOpenKeyExW(root, path, 0, access, &key);
  return OwnedKey(key);
}

OwnedKey BareCreate(HKEY root, const wchar_t* path) {
  HKEY key = nullptr;
  RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  return OwnedKey(key);
}

bool BareIsAvailable() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return PathRemoveFileSpecW(path) && PathAppendW(path, L"TwLiveUpdate.exe") &&
         PathFileExistsW(path);
}

bool BareVersion(const wchar_t* path) {
  std::vector<BYTE> block(GetFileVersionInfoSizeW(path, nullptr));
  void* record = nullptr;
  UINT length = 0;
  return GetFileVersionInfoW(path, 0, static_cast<DWORD>(block.size()), block.data()) &&
         VerQueryValueW(block.data(), L"\\", &record, &length);
}

bool BareReadString() {
  const OwnedKey key = BareOpen(HKEY_CURRENT_USER, kKey, KEY_READ);
  DWORD size = 0;
  RegQueryValueExW(key.Get(), L"text", nullptr, nullptr, nullptr, &size);
  std::vector<BYTE> text(size);
  return RegQueryValueExW(key.Get(), L"text", nullptr, nullptr, text.data(), &size) == 0;
}

bool BareWriteDword() {
  const BYTE number[4] = {42};
  return RegSetValueExW(BareCreate(HKEY_CURRENT_USER, kKey).Get(), L"number", 0, REG_DWORD, number,
                        sizeof(number)) == 0;
}

bool BareCopy(HKEY sourceRoot, const wchar_t* from, HKEY targetRoot, const wchar_t* to) {
  const OwnedKey source = BareOpen(sourceRoot, from, KEY_ALL_ACCESS);
  const OwnedKey target = BareCreate(targetRoot, to);
  wchar_t name[MAX_PATH];
  for (DWORD index = 0;; ++index) {
    BYTE data[256];
    DWORD length = MAX_PATH;
    DWORD size = sizeof(data);
    DWORD type = 0;
    if (RegEnumValueW(source.Get(), index, name, &length, nullptr, &type, data, &size)) break;
    if (RegSetValueExW(target.Get(), name, 0, type, data, size)) return false;
  }
  for (DWORD index = 0; RegEnumKeyW(source.Get(), index, name, MAX_PATH) == 0; ++index) {
    if (!BareCopy(source.Get(), name, target.Get(), name)) return false;
  }
  return source && target;
}

void BareWalk(const std::wstring& folder, std::vector<std::wstring>& entries) {
  WIN32_FIND_DATAW entry;
  const OwnedSearch search(FindFirstFileW((folder + L"\\*").c_str(), &entry));
  do {
    if (entry.cFileName[0] == L'.') continue;
    entries.push_back(folder + L"\\" + entry.cFileName);
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      BareWalk(std::wstring(entries.back()), entries);
    }
  } while (FindNextFileW(search.Get(), &entry));
}

/// 25 keys on two levels, with five values each.
void MakeKeys() {
  for (int index = 0; index < 25; ++index) {
    std::wstring key = kSourceKey + (L"\\" + std::to_wstring(index / 5));
    if (index % 5 != 0) key += L"\\" + std::to_wstring(index);
    for (const wchar_t* name : {L"a", L"b", L"c", L"d", L"e"}) {
      Require(RegWriteString(HKEY_CURRENT_USER, key.c_str(), name, L"some text", kDefaultView));
    }
  }
}

/// `length` keys, each below the one before, with one value in the last.
void MakeChain(int length) {
  std::wstring key = kSourceKey;
  for (int index = 1; index < length; ++index) key += L"\\k";
  Require(RegWriteString(HKEY_CURRENT_USER, key.c_str(), L"a", L"some text", kDefaultView));
}

/// Times copies of the source key, and then deletes the benchmark's keys.
void CompareCopies(const char* title, int calls) {
  Compare(
      title, calls,
      [] { return CopyRegKey(HKEY_CURRENT_USER, kSourceKey, HKEY_CURRENT_USER, kTargetKey) == 0; },
      [] { return BareCopy(HKEY_CURRENT_USER, kSourceKey, HKEY_CURRENT_USER, kTargetKey); });
  Require(DeleteRegKeyRecursive(HKEY_CURRENT_USER, kKey) == ERROR_SUCCESS);
}

/// Folders of 99 files each, `entries` in all.
std::wstring MakeFiles(const std::wstring& parent, int entries) {
  std::wstring top = parent + L"\\" + std::to_wstring(entries);
  for (int index = 0; index < entries; ++index) {
    const std::wstring folder = top + L"\\" + std::to_wstring(index / 100);
    const std::wstring file = folder + L"\\" + std::to_wstring(index);
    Require(index % 100 == 0 ? CreateFolder(folder.c_str(), 1)
                             : !!OwnedHandle(CreateFileKeepAttributes(file.c_str(), 0, nullptr)));
  }
  return top;
}

Job Walk(const std::wstring& folder) {
  return [folder] {
    CStringList entries;
    EnumFolderEntriesRecursive(folder.c_str(), &entries, kSelectFiles | kSelectFolders, nullptr,
                               -1);
    return entries.GetHeadPosition() != nullptr;
  };
}

Job BareWalk(const std::wstring& folder) {
  return [folder] {
    std::vector<std::wstring> entries;
    BareWalk(folder, entries);
    return !entries.empty();
  };
}

}  // namespace

int main() {
  const std::wstring home(GetProcessImageDirectory());
  const std::wstring library = home + L"twsu.dll";
  const std::wstring files = home + L"benchmark-files";
  std::puts("Median time, as a multiple of the bare Win32 calls':");

  Compare("IsLiveUpdateAvailable", 200, IsLiveUpdateAvailable, BareIsAvailable);
  Compare(
      "GetFileVersionTag", 50,
      [&] {
        _tagSVersionTag tag;
        return GetFileVersionTag(library.c_str(), &tag) == S_OK;
      },
      [&] { return BareVersion(library.c_str()); });

  Require(RegWriteString(HKEY_CURRENT_USER, kKey, L"text", L"some text", kDefaultView));
  Compare(
      "RegReadString", 100,
      [] {
        wchar_t* text = nullptr;
        const BOOL read = RegReadString(HKEY_CURRENT_USER, kKey, L"text", &text, kDefaultView);
        delete[] text;
        return read;
      },
      BareReadString);
  Compare(
      "RegWriteDword", 100,
      [] { return RegWriteDword(HKEY_CURRENT_USER, kKey, L"number", 42, kDefaultView); },
      BareWriteDword);
  MakeChain(1);
  CompareCopies("CopyRegKey, one key and one value", 50);
  MakeChain(30);
  CompareCopies("CopyRegKey, a chain of 30 keys", 2);
  MakeKeys();
  CompareCopies("CopyRegKey, 25 keys and 125 values", 2);

  const std::wstring few = MakeFiles(files, 1000);
  const std::wstring many = MakeFiles(files, 10000);
  Compare("EnumFolderEntriesRecursive, 1,000 entries", 1, Walk(few), BareWalk(few));
  Compare("EnumFolderEntriesRecursive, 10,000 entries", 1, Walk(many), BareWalk(many));
  std::puts("As a multiple of its own time for 1,000 entries:");
  Compare("EnumFolderEntriesRecursive, 10,000 entries", 1, Walk(many), Walk(few));
  return DeleteFolderTree(files.c_str()) ? 0 : 1;
}
