// The plain functions of twfhrwsu.dll, for C and C++ hosts. Link with twfhrwsu.lib.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/// Has twsu.dll show the splash screen; 1 when it did. In a remote session the answer is 1 and
/// nothing is shown. Must not run on two threads at once, nor beside HideSplashUp.
int ShowSplashUp(void);

/// Has twsu.dll remove the splash screen. May be called when none is showing.
void HideSplashUp(void);

/// 1 when the name TwLiveUpdate.exe exists in the folder of the host's executable, else 0.
int IsLiveUpdateAvailable(void);

/// Starts TwLiveUpdate.exe for an update check and does not wait for it; 1 when it was started.
/// An interval of 0 means none. Any non-zero `silent` asks for a silent check.
int CheckForUpdates(int intervalInHours, int silent);

/// Runs TwLiveUpdate.exe's silent quick check; 1 when it reports an update, else 0.
/// Blocks for up to five seconds without dispatching messages. A check that takes longer gives 0
/// and is left running.
int CheckIfUpdateAvailableSilentWithoutUAC(void);

#ifdef __cplusplus
}
#endif
