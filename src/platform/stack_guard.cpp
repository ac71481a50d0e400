// The stack protector's run-time support. The toolchain's own (libssp) draws its secret from
// CryptoAPI while the DLL loads, which would load more libraries under the host's loader lock.
#include <windows.h>

// NOLINTBEGIN(bugprone-reserved-identifier,misc-use-internal-linkage): the toolchain's names.
extern "C" {

UINT_PTR __stack_chk_guard;

[[noreturn]] void __stack_chk_fail() {
  // This is __fastfail, which these headers lack: the process ends with no handler run.
  __asm__ volatile("int $0x29" : : "c"(FAST_FAIL_STACK_COOKIE_CHECK_FAILURE));
  __builtin_trap();
}
}
// NOLINTEND(bugprone-reserved-identifier,misc-use-internal-linkage)

// Mixes what is safe to ask for under that lock: clocks, the process and the randomised stack.
[[gnu::constructor(101), gnu::no_stack_protector]] static void ChooseStackGuard() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  __stack_chk_guard = reinterpret_cast<UINT_PTR>(&counter) ^ __builtin_readcyclecounter() ^
                      (static_cast<UINT_PTR>(counter.LowPart ^ GetCurrentProcessId()) << 32);
}
