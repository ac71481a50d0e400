#include <windows.h>

#include "platform/module_state.h"

// NOLINTBEGIN(bugprone-reserved-identifier): libstdc++'s name, which no header declares.
namespace __gnu_cxx {
void __freeres() noexcept;
}
// NOLINTEND(bugprone-reserved-identifier)

namespace {

// libstdc++ sets 71 KiB aside at load for throwing when memory is short, and never returns it.
// The heap is the host's, and would lose that much with every load and unload.
[[gnu::destructor]] void ReleaseExceptionReserve() {
  __gnu_cxx::__freeres();
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) AfxGetModuleState()->m_hCurrentInstanceHandle = instance;
  return TRUE;
}
