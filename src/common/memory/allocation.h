#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

/// The library's heap, exported so that memory can cross its boundary. The library's own `new` and
/// `delete` end here too. `KorAlloc` answers null when memory is short; `KorFree` accepts null.
extern "C" void* KorAlloc(size_t size) noexcept;
extern "C" void KorFree(void* block) noexcept;

namespace comprobe {

/// Like `std::make_unique`, but answers null when memory is short, also inside the constructor.
template <typename T, typename... Arguments>
std::unique_ptr<T> makeOrNull(Arguments&&... arguments) {
  try {
    return std::make_unique<T>(std::forward<Arguments>(arguments)...);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

/// A zero-terminated copy of `text` on the library's heap.
std::unique_ptr<char[]> duplicateString(std::string_view text);

}  // namespace comprobe
