#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The models read and write wire formats by offset, as a driver or a firmware would.

namespace sim {

using Bytes = std::vector<uint8_t>;

/// The little-endian number at `offset`; bytes beyond the end read as 0.
template <typename T>
T get(std::span<const uint8_t> bytes, size_t offset) {
  uint64_t value = 0;
  for (size_t i = 0; i < sizeof(T) && offset + i < bytes.size(); ++i) {
    value |= uint64_t{bytes[offset + i]} << (8 * i);
  }
  return static_cast<T>(value);
}

/// Stores a little-endian number at `offset`; bytes beyond the end are dropped.
template <typename T>
void put(std::span<uint8_t> bytes, size_t offset, T value) {
  for (size_t i = 0; i < sizeof(T) && offset + i < bytes.size(); ++i) {
    bytes[offset + i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
  }
}

/// Stores bytes or characters at `offset`; those beyond the end are dropped.
template <typename Range>
void putBytes(std::span<uint8_t> bytes, size_t offset, const Range& source) {
  for (const auto byte : source) put(bytes, offset++, static_cast<uint8_t>(byte));
}

/// The `count` bytes at `offset`; those beyond the end read as 0.
inline Bytes getBytes(std::span<const uint8_t> bytes, size_t offset, size_t count) {
  Bytes copy(count);
  for (uint8_t& byte : copy) byte = get<uint8_t>(bytes, offset++);
  return copy;
}

/// The characters at `offset` up to a zero byte, the end, or `limit` of them.
inline std::string getText(std::span<const uint8_t> bytes, size_t offset, size_t limit = SIZE_MAX) {
  std::string text;
  while (text.size() < limit && get<uint8_t>(bytes, offset) != 0)
    text += get<char>(bytes, offset++);
  return text;
}

}  // namespace sim
