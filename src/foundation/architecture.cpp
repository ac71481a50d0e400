#include "foundation/architecture.h"

#include <atomic>

namespace {

using SystemInfoReader = void(WINAPI*)(SYSTEM_INFO*);

/// Null while kernel32.dll is not loaded. Threads that race here all store the same address.
SystemInfoReader NativeInfoReader() {
  static constinit std::atomic<SystemInfoReader> cached;
  if (const SystemInfoReader reader = cached) return reader;

  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  if (!kernel) return nullptr;
  auto* native = reinterpret_cast<void*>(GetProcAddress(kernel, "GetNativeSystemInfo"));
  return cached = native ? reinterpret_cast<SystemInfoReader>(native) : GetSystemInfo;
}

WORD Architecture() {
  WORD architecture = 0;
  GetNativeProcessorArchitecture(&architecture);
  return architecture;
}

}  // namespace

BOOL GetNativeProcessorArchitecture(WORD* architecture) {
  const SystemInfoReader native = NativeInfoReader();
  SYSTEM_INFO info = {};
  (native ? native : GetSystemInfo)(&info);
  *architecture = info.wProcessorArchitecture;
  return native != nullptr;
}

BOOL IsArchitectureX86() {
  return Architecture() == PROCESSOR_ARCHITECTURE_INTEL;
}

BOOL IsArchitecture64Bit() {
  const WORD architecture = Architecture();
  return architecture == PROCESSOR_ARCHITECTURE_IA64 ||
         architecture == PROCESSOR_ARCHITECTURE_ALPHA64 ||
         architecture == PROCESSOR_ARCHITECTURE_AMD64;
}

BOOL IsArchitectureIA32OnWin64() {
  return Architecture() == PROCESSOR_ARCHITECTURE_IA32_ON_WIN64;
}

REGSAM AddRegistryViewFlag(REGSAM access, int view) {
  if (view != k32BitView && view != k64BitView) return access;
  if (!IsArchitecture64Bit() && !IsArchitectureIA32OnWin64()) return access;
  return access | (view == k32BitView ? KEY_WOW64_32KEY : KEY_WOW64_64KEY);
}
