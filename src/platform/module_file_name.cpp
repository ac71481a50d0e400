#include "platform/module_file_name.h"

namespace {

// A path has at most 32767 characters; the rest is for the NUL and the margin below.
constexpr DWORD kLongestCapacity = 32767 + 2;

// Readers differ on whether the length of a cut name counts its NUL, so only a name that leaves a
// character to spare is known to be whole.
bool IsWhole(DWORD length, DWORD capacity) {
  return length < capacity - 1;
}

}  // namespace

ModuleFileName::ModuleFileName(HMODULE module, Reader read) {
  DWORD length = read(module, usual_, ARRAYSIZE(usual_));
  if (IsWhole(length, ARRAYSIZE(usual_))) {
    path_ = {usual_, length};
    return;
  }
  long_ = TryAllocate<wchar_t>(kLongestCapacity);
  if (!long_) return;
  length = read(module, long_.Get(), kLongestCapacity);
  if (IsWhole(length, kLongestCapacity)) path_ = {long_.Get(), length};
}
