#pragma once

#include <cstdint>

// The state file. Numbers are little-endian; a string is a 4-byte length and its bytes; a vector is
// an 8-byte count and its elements; an object starts with a `StreamTag`. Objects are numbered from
// 0 in the order of their first occurrence, by pointer or by value alike.

namespace comprobe {

enum class StreamTag : uint8_t {
  Null = 0,        ///< A null pointer.
  Earlier = 1,     ///< Followed by the 4-byte index of an object that is already in the file.
  NewByValue = 2,  ///< Followed by index, 4-byte version and members.
  NewPointer = 3,  ///< Followed by index, class name, version and members.
};

/// The common base of `optstream` and `iptstream`. A stream lives for one save or one restore.
class ptstream {
 public:
  ptstream(const ptstream&) = delete;
  ptstream& operator=(const ptstream&) = delete;
  virtual ~ptstream() = default;

 protected:
  ptstream() = default;
};

}  // namespace comprobe
