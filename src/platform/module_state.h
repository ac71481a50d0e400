#pragma once

#include <windows.h>

/// What the code knows about the module that it is linked into.
struct ModuleState {
  /// Set by `DllMain`. It stays null in an executable, which is how Win32 names the executable.
  HINSTANCE m_hCurrentInstanceHandle = nullptr;
};

ModuleState* AfxGetModuleState();
