#include "splash/invokers.h"

#include "fixtures/splash_recorder.h"
#include "support/process.h"
#include "support/temp_folder.h"
#include "support/test.h"

TEST_CASE("each invoker calls its own entry point in the library beside the argument's module") {
  const TempFolder temp;
  const OwnedLibrary library = Load(temp.MakeCopy(L"twsu.dll", Built(L"fixtures\\recorder.dll")));
  const FileBesideHost refused(L"fixtures\\other_build.dll", L"twsu.dll");
  SplashRecord& recorded = *EXPORT_OF(library.Get(), splashRecord);

  HINSTANCE record[kControlSize / sizeof(HINSTANCE)] = {library.Get()};
  HINSTANCE control[kControlSize / sizeof(HINSTANCE)] = {};
  control[kModuleOffset / sizeof(HINSTANCE)] = library.Get();
  const struct {
    int (*invoke)(void*);
    void* argument;
    int forMinusOne;
  } rows[] = {
      {[](void* c) { return InvokeDoSplashUp(static_cast<CSplashUpControl*>(c)); }, control, -1},
      {InvokeShowSplashUp, record, 1},
      {InvokeShowSplashUp2, record, 1},
      {InvokeShowSplashUp3, record, -1}};
  for (const auto& row : rows) {
    recorded.answer = 0;
    CHECK(row.invoke(row.argument) == 0);
    recorded.answer = -1;
    CHECK(row.invoke(row.argument) == row.forMinusOne);
    CHECK(row.invoke(nullptr) == 0);
    CHECK(recorded.entryPoint == &row - rows);
    CHECK(recorded.argument == row.argument);
  }
}
