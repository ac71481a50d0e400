// What code compiled for the Microsoft ABI needs of a C++ run time.
#include <windows.h>

// Run-time type records point at this class's dispatch table.
class type_info {  // NOLINT(misc-use-internal-linkage): the ABI's name.
 public:
  type_info();
  virtual ~type_info() = default;
};

type_info::type_info() = default;  // The table is emitted with a constructor.

// A host allocates a control and the control's deleting destructor frees it, so both have to use
// one heap. Microsoft's C runtime allocates from the process heap.

void* operator new(size_t size) {
  // There is no C++ exception to throw on this side, and null is not an allowed answer.
  return HeapAlloc(GetProcessHeap(), HEAP_GENERATE_EXCEPTIONS, size);
}

void* operator new[](size_t size) {
  return operator new(size);
}

void operator delete(void* block) noexcept {
  HeapFree(GetProcessHeap(), 0, block);
}

void operator delete(void* block, size_t /*size*/) noexcept {
  operator delete(block);
}

void operator delete[](void* block) noexcept {
  operator delete(block);
}

void operator delete[](void* block, size_t /*size*/) noexcept {
  operator delete(block);
}
