#include "support/process.h"

#include "support/test.h"

std::wstring Built(const std::wstring& relativePath) {
  wchar_t folder[MAX_PATH];
  REQUIRE(GetFullPathNameW(L"Z:" BUILD_FOLDER, MAX_PATH, folder, nullptr) != 0);
  return folder + (L"\\" + relativePath);
}

std::wstring HostFolder() {
  wchar_t buffer[MAX_PATH];
  const std::wstring path(buffer, GetModuleFileNameW(nullptr, buffer, MAX_PATH));
  return path.substr(0, path.rfind(L'\\'));
}

int OpenHandleCount() {
  // Wine's GetProcessHandleCount always says 0. Handles are small multiples of 4, so try them.
  int count = 0;
  for (ULONG_PTR value = 4; value < 2048; value += 4) {
    DWORD flags = 0;
    if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++count;
  }
  return count;
}

OwnedLibrary Load(const std::wstring& path) {
  OwnedLibrary library(LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
  REQUIRE_MESSAGE(library.Get(), path);
  return library;
}

FARPROC RequireExport(HMODULE library, const char* name) {
  const FARPROC function = GetProcAddress(library, name);
  REQUIRE_MESSAGE((function != nullptr), std::string(name));
  return function;
}

FileBesideHost::FileBesideHost(const std::wstring& built, const std::wstring& name)
    : path(HostFolder() + L"\\" + name) {
  REQUIRE(CopyFileW(Built(built).c_str(), path.c_str(), FALSE));
}

FileBesideHost::~FileBesideHost() {
  // A program's file stays locked for a moment after the process has ended.
  for (int attempt = 0; attempt < 100; ++attempt, Sleep(50)) {
    if (DeleteFileW(path.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND) return;
  }
}
