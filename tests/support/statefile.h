#pragma once

#include <cstdint>
#include <string>

#include "common/bytes/byteview.h"

// The pieces of a state file, for tests that write one by hand.

namespace comprobe::test::statefile {

inline std::string u32(uint32_t value) { return std::string(bytesOf(value).Chars()); }
inline std::string count(uint64_t value) { return std::string(bytesOf(value).Chars()); }
inline std::string text(const std::string& s) { return u32(static_cast<uint32_t>(s.size())) + s; }

// How an object starts.
inline std::string created(uint32_t index, const std::string& name) {
  return "\3" + u32(index) + text(name) + u32(0);
}
inline std::string byValue(uint32_t index) { return "\2" + u32(index) + u32(0); }
inline std::string earlier(uint32_t index) { return "\1" + u32(index); }
inline const std::string kNull(1, '\0');

}  // namespace comprobe::test::statefile
