#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace comprobe::test {

using Bytes = std::vector<uint8_t>;

struct BytesAt {
  size_t offset;
  Bytes bytes;
};

/// A record of `size` bytes that are zero but for the given runs.
inline Bytes record(size_t size, std::initializer_list<BytesAt> runs = {}) {
  Bytes bytes(size);
  for (const BytesAt& run : runs) std::ranges::copy(run.bytes, &bytes.at(run.offset));
  return bytes;
}

}  // namespace comprobe::test
