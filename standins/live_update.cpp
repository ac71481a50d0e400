// A stand-in for the update program. It updates nothing: it prints its command line and ends with
// the exit code named by the environment variable TWLIVEUPDATE_EXIT_CODE (0 without it).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main() {
  const wchar_t* commandLine = GetCommandLineW();
  const int size = WideCharToMultiByte(CP_UTF8, 0, commandLine, -1, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, commandLine, -1, text.data(), size, nullptr, nullptr);
  std::printf("  TwLiveUpdate.exe (stand-in) got [%s]\n", text.c_str());

  const char* exitCode = std::getenv("TWLIVEUPDATE_EXIT_CODE");
  return exitCode ? static_cast<int>(std::strtoul(exitCode, nullptr, 0)) : 0;
}
