#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

// `KorAlloc` and `KorFree` are exported, so that memory can cross the library's boundary. Its own
// `new` and `delete` end there too.
#include <comprobe/comprobe.h>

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
