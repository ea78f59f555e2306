#include "common/memory/allocation.h"

#include <cstdlib>

void* KorAlloc(size_t size) noexcept { return std::malloc(size); }

void KorFree(void* block) noexcept { std::free(block); }

namespace comprobe {

std::unique_ptr<char[]> duplicateString(std::string_view text) {
  auto copy = std::make_unique<char[]>(text.size() + 1);
  text.copy(copy.get(), text.size());
  return copy;
}

}  // namespace comprobe
