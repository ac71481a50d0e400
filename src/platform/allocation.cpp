#include "platform/allocation.h"

#include <cstdlib>

// The standard library's array and no-throw forms are written in terms of these.

void* operator new(std::size_t size) {
  void* block = std::malloc(size != 0 ? size : 1);
  if (!block) throw CMemoryException();
  return block;
}

void operator delete(void* block) noexcept {
  std::free(block);
}

void operator delete(void* block, std::size_t /*size*/) noexcept {
  std::free(block);
}
