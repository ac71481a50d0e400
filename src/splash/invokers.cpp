#include "splash/invokers.h"

#include <twfhrwsu/splash_control.h>

#include "splash/entry_point.h"

namespace {

int InvokeWithRecord(const char* entryPoint, void* record) {
  return record ? CallSplashEntryPoint(*static_cast<HINSTANCE*>(record), entryPoint, record) : 0;
}

}  // namespace

int InvokeDoSplashUp(CSplashUpControl* control) {
  return control ? CallSplashEntryPoint(control->GetModule(), "TWSU_DoSplashUp", control) : 0;
}

int InvokeShowSplashUp(void* record) {
  return InvokeWithRecord("TWSU_ShowSplashUp", record) != 0;
}

int InvokeShowSplashUp2(void* record) {
  return InvokeWithRecord("TWSU_ShowSplashUp2", record) != 0;
}

int InvokeShowSplashUp3(void* record) {
  return InvokeWithRecord("TWSU_ShowSplashUp3", record);
}
