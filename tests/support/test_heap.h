#pragma once

#include <windows.h>

#include <climits>

/// While it lives, every allocation of the test program ends at a guard page, starts out as
/// garbage and is gone once freed. A block still allocated at the end fails the test.
/// Keep doctest's assertions outside its scope, since they allocate.
class TestHeap {
 public:
  /// Allocations after the first `allowed` fail.
  explicit TestHeap(int allowed = INT_MAX);
  TestHeap(const TestHeap&) = delete;
  TestHeap& operator=(const TestHeap&) = delete;
  ~TestHeap();
};

/// Runs `operation` out of memory at each of its allocations in turn, until it gets through.
/// Each failure has to raise `CMemoryException` and leave no block or handle behind.
void CheckEveryAllocationMayFail(void (*operation)(const void*), const void* context);

template <typename Operation>
void CheckEveryAllocationMayFail(const Operation& operation) {
  CheckEveryAllocationMayFail([](const void* o) { (*static_cast<const Operation*>(o))(); },
                              &operation);
}
