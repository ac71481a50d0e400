#include "support/test_heap.h"

#include <cstring>

#include "platform/allocation.h"
#include "support/import_hook.h"
#include "support/process.h"
#include "support/test.h"

namespace {

constexpr size_t kPage = 4096;
constexpr size_t kSlot = 64 * kPage;  // A block lies at the end of a slot, before its last page.
constexpr size_t kArena = 4096 * kSlot;

char* arena;
size_t used;
int liveBlocks;
int allocationsLeft;
void* realMalloc;
void* realCalloc;
void* realFree;

void* Allocate(size_t size) {
  if (allocationsLeft-- <= 0 || size > kSlot - kPage || used == kArena) return nullptr;
  used += kSlot;
  char* block = arena + used - kPage - size;
  if (size != 0) VirtualAlloc(block, size, MEM_COMMIT, PAGE_READWRITE);
  ++liveBlocks;
  return std::memset(block, 0xA5, size);
}

void* AllocateZeroed(size_t count, size_t size) {
  void* block = Allocate(count * size);
  return block ? std::memset(block, 0, count * size) : nullptr;
}

void Free(void* block) {
  const size_t offset = reinterpret_cast<UINT_PTR>(block) - reinterpret_cast<UINT_PTR>(arena);
  if (offset >= kArena) return reinterpret_cast<void (*)(void*)>(realFree)(block);
  VirtualFree(arena + offset / kSlot * kSlot, kSlot, MEM_DECOMMIT);
  --liveBlocks;
}

}  // namespace

TestHeap::TestHeap(int allowed) {
  if (!arena) arena = static_cast<char*>(VirtualAlloc(nullptr, kArena, MEM_RESERVE, PAGE_NOACCESS));
  used = 0;
  liveBlocks = 0;
  allocationsLeft = allowed;
  realMalloc = SwapImport(nullptr, "malloc", reinterpret_cast<void*>(Allocate));
  realCalloc = SwapImport(nullptr, "calloc", reinterpret_cast<void*>(AllocateZeroed));
  realFree = SwapImport(nullptr, "free", reinterpret_cast<void*>(Free));
}

TestHeap::~TestHeap() {
  SwapImport(nullptr, "malloc", realMalloc);
  SwapImport(nullptr, "calloc", realCalloc);
  SwapImport(nullptr, "free", realFree);
  CHECK(liveBlocks == 0);
}

void CheckEveryAllocationMayFail(void (*operation)(const void*), const void* context) {
  // The first exception allocates state that the run time keeps.
  CHECK_THROWS(throw CMemoryException());

  const int handles = OpenHandleCount();
  int failures = 0;
  for (bool done = false; !done;) {
    const TestHeap heap(failures);
    try {
      operation(context);
      done = true;
    } catch (const CMemoryException&) {
      ++failures;
    }
  }
  CHECK(failures > 0);
  CHECK(OpenHandleCount() == handles);
}
