#include "support/import_hook.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// MinGW's import libraries align these tables to four bytes only.
using NameEntry [[gnu::aligned(4)]] = ULONGLONG;
using AddressEntry [[gnu::aligned(4)]] = void*;

void* SwapImport(HMODULE module, const char* name, void* function) {
  auto* base = reinterpret_cast<char*>(module ? module : GetModuleHandleW(nullptr));
  const auto* headers = reinterpret_cast<IMAGE_NT_HEADERS*>(
      base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(
      base + headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress);

  for (; library->Name != 0; ++library) {
    const NameEntry* entry = reinterpret_cast<NameEntry*>(base + library->OriginalFirstThunk);
    AddressEntry* slot = reinterpret_cast<AddressEntry*>(base + library->FirstThunk);
    for (; *entry != 0; ++entry, ++slot) {
      if (IMAGE_SNAP_BY_ORDINAL(*entry)) continue;
      if (std::strcmp(base + *entry + offsetof(IMAGE_IMPORT_BY_NAME, Name), name) != 0) continue;
      DWORD protection = 0;
      VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &protection);
      void* previous = *slot;
      *slot = function;
      VirtualProtect(slot, sizeof(*slot), protection, &protection);
      return previous;
    }
  }
  // A hook that silently did nothing could let its test pass.
  std::fprintf(stderr, "%s is not imported, so it can't be hooked\n", name);
  std::abort();
}
