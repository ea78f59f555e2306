// Sends the library's `new` and `delete` through its exported heap. The standard library's array
// and non-throwing forms are defined in terms of these.

#include <algorithm>
#include <new>

#include "common/memory/allocation.h"

void* operator new(size_t size) {
  void* block = KorAlloc(std::max<size_t>(size, 1));
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void operator delete(void* block) noexcept { KorFree(block); }

void operator delete(void* block, size_t /*size*/) noexcept { KorFree(block); }
