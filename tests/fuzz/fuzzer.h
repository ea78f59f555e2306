#pragma once

#include <cstdio>
#include <cstdlib>

#include "common/bytes/byteview.h"

namespace comprobe::test {

/// Each fuzzer defines this. An exception that leaves it is a finding.
void fuzz(ByteView input);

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
