#include <twfhrwsu/splash_control.h>
#include <twfhrwsu/twfhrwsu.h>

#include "splash/invokers.h"

namespace {

// Built while the DLL loads and destroyed while it unloads, both by twsu.dll's code.
CSplashUpControlImpl g_SplashUpControl;  // NOLINT(bugprone-throwing-static-initialization)

}  // namespace

int ShowSplashUp() {
  if (GetSystemMetrics(SM_REMOTESESSION)) return 1;

  _tagSVersionTag appVersion = {.wBuild = 235, .byMinor = 0, .byMajor = 4, .dwRevision = 0};
  _tagSVersionTag resDllVersion = {.wBuild = 0, .byMinor = 0, .byMajor = 6, .dwRevision = 0};
  g_SplashUpControl.SetParent(GetDesktopWindow());
  g_SplashUpControl.SetApp(L"Tarnwick Fernhold", appVersion);
  g_SplashUpControl.SetResDll(L"twfhsurs.dll", resDllVersion);
  return InvokeDoSplashUp(&g_SplashUpControl) != 0;
}

void HideSplashUp() {
  g_SplashUpControl.Hide();
}
