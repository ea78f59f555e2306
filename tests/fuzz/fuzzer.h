#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "common/bytes/byteview.h"

namespace comprobe::test {

/// Each fuzzer defines this. An exception that leaves it is a finding. libFuzzer hands over each
/// input in a heap block of its exact size, so that AddressSanitizer catches a read past its end.
void fuzz(ByteView input);

/// A part of an input, in a block of its own exact size. A `std::string` would hide a read one byte
/// too far behind its closing zero.
inline std::vector<char> exactCopy(std::string_view bytes) { return {bytes.begin(), bytes.end()}; }

inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "Broken: %s\n", what);
  std::abort();
}

}  // namespace comprobe::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  comprobe::test::fuzz({data, size});
  return 0;
}
