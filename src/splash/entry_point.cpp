#include "splash/entry_point.h"

#include "foundation/loader.h"
#include "platform/owners.h"

int CallSplashEntryPoint(HINSTANCE searchModule, const char* entryPoint, void* argument) {
  constexpr _tagSVersionTag kRequired = {.wBuild = 0, .byMinor = 1, .byMajor = 12, .dwRevision = 0};
  HINSTANCE loaded = nullptr;
  LoadCompanionLibrary(&loaded, searchModule, L"TWSU.DLL", nullptr, &kRequired, nullptr, nullptr,
                       nullptr);
  const OwnedLibrary library(loaded);
  if (!library) return 0;

  auto* address = reinterpret_cast<void*>(GetProcAddress(library.Get(), entryPoint));
  return address ? reinterpret_cast<int (*)(void*)>(address)(argument) : 0;
}
