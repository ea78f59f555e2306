#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ranges>
#include <span>
#include <string_view>
#include <type_traits>

namespace comprobe {

static_assert(std::endian::native == std::endian::little, "Wire records are copied as they lie.");

/// An integer, an enumeration, or a record of these without padding: a value that is its bytes.
template <typename T>
concept WireValue = std::has_unique_object_representations_v<T>;

/// The one way to read bytes that came from outside: a view that does not own them, with
/// little-endian accessors that answer nothing for a field that does not lie wholly inside it.
class ByteView {
 public:
  static constexpr size_t kToEnd = SIZE_MAX;

  constexpr ByteView() = default;
  constexpr ByteView(const uint8_t* data, size_t size) : bytes_(data, size) {}

  /// Views an array, vector or span of bytes.
  template <std::ranges::contiguous_range Bytes>
  requires std::is_same_v<std::ranges::range_value_t<Bytes>, uint8_t>
  constexpr ByteView(const Bytes& bytes) : bytes_(bytes) {}

  static ByteView OfText(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
  }

  constexpr const uint8_t* data() const { return bytes_.data(); }
  constexpr size_t size() const { return bytes_.size(); }
  constexpr bool empty() const { return bytes_.empty(); }
  constexpr const uint8_t* begin() const { return data(); }
  constexpr const uint8_t* end() const { return data() + size(); }

  constexpr bool Has(size_t offset, size_t count) const {
    return offset <= size() && count <= size() - offset;
  }

  template <WireValue T>
  std::optional<T> Read(size_t offset = 0) const {
    if (!Has(offset, sizeof(T))) return std::nullopt;
    T value;
    std::memcpy(&value, data() + offset, sizeof(T));
    return value;
  }
  std::optional<uint8_t> U8(size_t offset) const { return Read<uint8_t>(offset); }
  std::optional<uint16_t> U16(size_t offset) const { return Read<uint16_t>(offset); }
  std::optional<uint32_t> U32(size_t offset) const { return Read<uint32_t>(offset); }
  std::optional<uint64_t> U64(size_t offset) const { return Read<uint64_t>(offset); }

  /// Exactly `count` bytes from `offset`, or nothing.
  constexpr std::optional<ByteView> Field(size_t offset, size_t count) const {
    if (!Has(offset, count)) return std::nullopt;
    return Clip(offset, count);
  }

  /// As many of the `count` bytes from `offset` as there are.
  constexpr ByteView Clip(size_t offset, size_t count = kToEnd) const {
    const size_t start = std::min(offset, size());
    return {data() + start, std::min(count, size() - start)};
  }

  /// All the bytes, as characters.
  std::string_view Chars() const { return {reinterpret_cast<const char*>(data()), size()}; }

  /// The characters before the first zero byte, or all of them.
  std::string_view Text() const { return Chars().substr(0, Chars().find('\0')); }

  /// Copies as many bytes as fit and answers how many that was.
  size_t CopyTo(std::span<uint8_t> destination) const {
    const size_t count = std::min(size(), destination.size());
    std::copy_n(data(), count, destination.data());
    return count;
  }

 private:
  std::span<const uint8_t> bytes_;
};

/// The bytes of a wire record, to send it.
template <WireValue T>
ByteView bytesOf(const T& record) {
  return {reinterpret_cast<const uint8_t*>(&record), sizeof(T)};
}

/// The bytes of a wire record, to have it filled.
template <WireValue T>
std::span<uint8_t> writableBytesOf(T& record) {
  return {reinterpret_cast<uint8_t*>(&record), sizeof(T)};
}

}  // namespace comprobe
