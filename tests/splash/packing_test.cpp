// Only compiled: once for each packing that a host may choose and each header it may include first.
#include <stddef.h>
#include <twfhrwsu/splash_control.h>

static_assert(sizeof(_tagSVersionTag) == 8 && alignof(_tagSVersionTag) == 4);
static_assert(sizeof(CSplashUpControl) == 2032 && sizeof(CSplashUpControlImpl) == 2032);
static_assert(sizeof(void*) + offsetof(SplashUpSettings, appVersion) == 1484);
static_assert(sizeof(void*) + offsetof(SplashUpSettings, style) == 2024);

namespace {

struct HostsOwn {
  char first;
  void* second;
};
static_assert(offsetof(HostsOwn, second) == PACKING, "the host gets its own packing back");

}  // namespace
