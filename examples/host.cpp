// Calls each plain function of twfhrwsu.dll and prints its answer.
#include <windows.h>

#include <stdio.h>
#include <twfhrwsu/twfhrwsu.h>

static void Report(const char* call, int answer) {
  printf("%s = %d\n", call, answer);
  fflush(stdout);
}

int main() {
  Report("IsLiveUpdateAvailable()", IsLiveUpdateAvailable());
  Report("CheckIfUpdateAvailableSilentWithoutUAC()", CheckIfUpdateAvailableSilentWithoutUAC());
  Report("CheckForUpdates(24, 1)", CheckForUpdates(24, 1));
  Sleep(1000);  // Nobody waits for the update program, so give it time to print.
  return 0;
}
