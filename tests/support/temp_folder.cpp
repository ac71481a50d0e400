#include "support/temp_folder.h"

#include <vector>

#include "support/process.h"
#include "support/test.h"

// Declared for their types; Wine exports both.
extern "C" char* wine_get_unix_file_name(const wchar_t* path);
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" LONG __wine_unix_spawnvp(const char* const* arguments, int wait);

namespace {

std::string UnixPath(const std::wstring& path) {
  char* converted = EXPORT_OF(GetModuleHandleW(L"kernel32"), wine_get_unix_file_name)(path.c_str());
  REQUIRE(converted);
  std::string result = converted;
  HeapFree(GetProcessHeap(), 0, converted);
  return result;
}

bool RunUnix(std::vector<const char*> arguments) {
  arguments.push_back(nullptr);
  return EXPORT_OF(GetModuleHandleW(L"ntdll"), __wine_unix_spawnvp)(arguments.data(), TRUE) == 0;
}

std::wstring NewFolder() {
  wchar_t parent[MAX_PATH];
  REQUIRE(GetTempPathW(MAX_PATH, parent) != 0);
  for (unsigned number = 0;; ++number) {
    std::wstring path = parent + (L"test" + std::to_wstring(number));
    if (CreateDirectoryW(path.c_str(), nullptr)) return path;
    REQUIRE(GetLastError() == ERROR_ALREADY_EXISTS);
  }
}

/// Wine's drives are Unix links that lie side by side.
std::string DriveLink(const std::wstring& drive) {
  const std::string known = UnixPath(L"C:\\");
  return known.substr(0, known.rfind("c:")) + static_cast<char>(drive[0]) + ":";
}

std::wstring NewDrive(const std::wstring& folder) {
  for (std::wstring drive = L"m:";; ++drive[0]) {
    REQUIRE(drive[0] < L'z');
    if (RunUnix({"ln", "-sT", UnixPath(folder).c_str(), DriveLink(drive).c_str()})) return drive;
  }
}

}  // namespace

TempFolder::TempFolder() : path(NewFolder()) {}

TempFolder::~TempFolder() {
  RunUnix({"rm", "-rf", UnixPath(path).c_str()});  // Only Unix can remove the links.
}

std::wstring TempFolder::MakeFolder(const std::wstring& name) const {
  REQUIRE(CreateDirectoryW(Verbatim(*this / name).c_str(), nullptr));
  return *this / name;
}

std::wstring TempFolder::MakeFile(const std::wstring& name, const std::string& bytes) const {
  const OwnedHandle file(
      CreateFileW((*this / name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  DWORD written = 0;
  REQUIRE(WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  return *this / name;
}

std::wstring TempFolder::MakeCopy(const std::wstring& name, const std::wstring& source) const {
  REQUIRE(CopyFileW(source.c_str(), (*this / name).c_str(), FALSE));
  return *this / name;
}

std::wstring TempFolder::MakeLink(const std::wstring& name, const std::wstring& target) const {
  const std::string link = UnixPath(Verbatim(*this / name));
  REQUIRE(RunUnix({"ln", "-s", UnixPath(*this / target).c_str(), link.c_str()}));
  return *this / name;
}

TempDrive::TempDrive() : drive(NewDrive(path)) {
  REQUIRE(SetCurrentDirectoryW((drive + L"\\").c_str()));
}

TempDrive::~TempDrive() {
  SetCurrentDirectoryW(HostFolder().c_str());
  RunUnix({"rm", DriveLink(drive).c_str()});
}

std::wstring Verbatim(const std::wstring& path) {
  return L"\\\\?\\" + path;
}

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
