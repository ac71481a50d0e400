/*
 * Checks how the native processor architecture is read and what follows from it, with the Windows
 * functions behind it replaced. The kernel module is first made impossible to find; then a fake
 * GetNativeSystemInfo reports six architectures in turn. The failure has to come first, because an
 * entry point once found is kept.
 */
#include "foundation/architecture.h"

#include "support/import_hook.h"
#include "support/test.h"

// One case, because the entry point is cached for the life of the process.
TEST_CASE("a view gets its flag on the 64-bit architectures only") {
  WORD architecture = 0;
  {
    const auto noKernel =
        HOOK_IMPORT(GetModuleHandleW(nullptr), GetModuleHandleW, [](auto...) { return nullptr; });
    CHECK(GetNativeProcessorArchitecture(&architecture) == FALSE);
    CHECK(architecture == PROCESSOR_ARCHITECTURE_AMD64);
  }

  // Static, so that the lambda below needs no capture and converts to a plain function pointer.
  static WORD pretended;
  void (*readInfo)(SYSTEM_INFO*) = [](SYSTEM_INFO* info) {
    info->wProcessorArchitecture = pretended;
  };
  int lookups = 0;
  const auto hook = HOOK_IMPORT(nullptr, GetProcAddress, [&](auto, HMODULE, const char* name) {
    CHECK(name == "GetNativeSystemInfo"s);
    ++lookups;
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(readInfo));
  });
  const struct {
    WORD architecture;
    BOOL x86, is64Bit, ia32OnWin64;
  } rows[] = {{0, 1, 0, 0}, {6, 0, 1, 0}, {7, 0, 1, 0}, {9, 0, 1, 0}, {10, 0, 0, 1}, {12, 0, 0, 0}};
  for (const auto& row : rows) {
    CAPTURE(row.architecture);
    pretended = row.architecture;
    CHECK(GetNativeProcessorArchitecture(&architecture) == TRUE);
    CHECK(architecture == row.architecture);
    CHECK(IsArchitectureX86() == row.x86);
    CHECK(IsArchitecture64Bit() == row.is64Bit);
    CHECK(IsArchitectureIA32OnWin64() == row.ia32OnWin64);
    const bool hasViews = row.is64Bit || row.ia32OnWin64;
    // View 1 adds KEY_WOW64_32KEY, 0x19 | 0x200 = 0x219, and view 2 adds KEY_WOW64_64KEY, 0x100.
    CHECK(AddRegistryViewFlag(0x19, 1) == (hasViews ? 0x219 : 0x19));
    CHECK(AddRegistryViewFlag(0x19, 2) == (hasViews ? 0x119 : 0x19));
    for (const int view : {0, 3, -1}) CHECK(AddRegistryViewFlag(0x19, view) == 0x19);
  }
  CHECK(lookups == 1);
}
