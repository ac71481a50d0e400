// Calls each plain function of twfhrwsu.dll, tries a splash control, and prints the answers.
#include <windows.h>

#include <stdio.h>
#include <twfhrwsu/splash_control.h>
#include <twfhrwsu/twfhrwsu.h>

static void Report(const char* call, int answer) {
  printf("%s = %d\n", call, answer);
  fflush(stdout);
}

// The splash screen is a window of this thread, which therefore has to dispatch messages.
static void PretendToStartUp() {
  for (const ULONGLONG end = GetTickCount64() + 2000; GetTickCount64() < end; Sleep(10)) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
}

int main() {
  Report("ShowSplashUp()", ShowSplashUp());
  PretendToStartUp();
  HideSplashUp();
  puts("HideSplashUp()");

  CSplashUpControl control;
  control.SetCenter(1);
  Report("CSplashUpControl::GetStyle() & 4, after SetCenter(1)",
         static_cast<int>(control.GetStyle() & 4));

  Report("IsLiveUpdateAvailable()", IsLiveUpdateAvailable());
  Report("CheckIfUpdateAvailableSilentWithoutUAC()", CheckIfUpdateAvailableSilentWithoutUAC());
  Report("CheckForUpdates(24, 1)", CheckForUpdates(24, 1));
  Sleep(1000);  // Nobody waits for the update program, so give it time to print.
  return 0;
}
