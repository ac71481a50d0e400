#include "platform/owners.h"

#include "support/process.h"
#include "support/test.h"

TEST_CASE("a handle is closed once, by its last owner") {
  const int before = OpenHandleCount();
  {
    OwnedHandle first(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    OwnedHandle second(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    CHECK(OpenHandleCount() == before + 2);
    second = std::move(first);
    CHECK(OpenHandleCount() == before + 1);
    CHECK(SetEvent(second.Get()));
  }
  CHECK(OpenHandleCount() == before);
}

TEST_CASE("cleaning up keeps the last error") {
  {
    const OwnedHandle failsToClose(reinterpret_cast<HANDLE>(0xFFF0));
    SetLastError(ERROR_DISK_FULL);
  }
  const DWORD lastError = GetLastError();
  CHECK(lastError == ERROR_DISK_FULL);
}
