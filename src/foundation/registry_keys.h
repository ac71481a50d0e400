// How the registry functions get at a key.
#pragma once

#include <windows.h>

#include "foundation/architecture.h"
#include "platform/owners.h"

/// An open key, or the reason why there is none.
struct OpenedKey : OwnedKey {
  LSTATUS status;
};

OpenedKey OpenKey(HKEY root, const wchar_t* path, REGSAM access, int view = kDefaultView,
                  DWORD options = 0);

/// Opens a key with full access, creating it and its parents where they are missing.
OpenedKey CreateKey(HKEY root, const wchar_t* path, int view = kDefaultView);
