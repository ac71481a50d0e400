// Each invoker hands its argument to the entry point of the same name in TWSU.DLL, which it seeks
// first in the folder of the argument's module. A null argument, a missing or refused library and
// a missing entry point all give 0.
#pragma once

class CSplashUpControl;

extern "C" {

/// Gives the entry point's answer unchanged.
int InvokeDoSplashUp(CSplashUpControl* control);

/// `record` begins with a module handle; the rest is between the caller and TWSU.DLL.
/// These two give 1 for any non-zero answer.
int InvokeShowSplashUp(void* record);
int InvokeShowSplashUp2(void* record);

/// Takes the same kind of record, and gives the answer unchanged.
int InvokeShowSplashUp3(void* record);
}
