#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "common/bytes/byteview.h"

namespace comprobe {

/// The edition of the DMTF's SMBIOS standard that a table follows.
struct SmbiosVersion {
  uint8_t major = 0;
  uint8_t minor = 0;

  // NOLINTNEXTLINE(modernize-use-nullptr): the check misreads the comparison that is generated.
  auto operator<=>(const SmbiosVersion&) const = default;
};

/// The version of the table being walked: process-wide, 0.0 at load, and set before every walk.
SmbiosVersion smbiosVersion();
void SetSmbiosVersion(uint8_t major, uint8_t minor);

/// Bits `first` to `last` of `value`, moved down to bit 0.
template <std::unsigned_integral T>
constexpr T bitRange(T value, int first, int last) {
  return static_cast<T>((value >> first) & (UINT64_MAX >> (63 - (last - first))));
}

/// Where a number lies in a structure: a little-endian `T`, or some of its bits.
template <std::unsigned_integral T>
struct SmbiosField {
  size_t offset;
  int firstBit = 0;
  int lastBit = std::numeric_limits<T>::digits - 1;

  constexpr SmbiosField Bits(int first, int last) const { return {offset, first, last}; }
  constexpr SmbiosField Bit(int bit) const { return Bits(bit, bit); }
};

constexpr SmbiosField<uint8_t> byteAt(size_t offset) { return {offset}; }
constexpr SmbiosField<uint16_t> wordAt(size_t offset) { return {offset}; }
constexpr SmbiosField<uint32_t> dwordAt(size_t offset) { return {offset}; }
constexpr SmbiosField<uint64_t> qwordAt(size_t offset) { return {offset}; }

/// The first 255 strings of a structure, numbered from 1 and without their trailing spaces.
class SmbiosStringSet {
 public:
  /// `text` is a run of strings, each ended by a zero byte. It must outlive the set.
  explicit SmbiosStringSet(std::string_view text);

  /// Empty for number 0 and for a number that has no string. A last string that the end of the
  /// table cut short is given as far as it goes.
  std::string_view operator[](size_t number) const;

  /// The empty entry 0 and every complete string.
  std::span<const std::string_view> entries() const { return entries_; }

 private:
  std::vector<std::string_view> entries_;
  std::string_view unfinished_;
};

/// One structure of a table, which must outlive it. Firmware of every age and quality writes these,
/// so a field counts only when it lies wholly inside the formatted area.
class SmbiosStructure {
 public:
  /// The structure that `table` starts with. Nothing when its header or its formatted area is cut
  /// short, or when its length does not cover its own header.
  static std::optional<SmbiosStructure> First(ByteView table);

  uint8_t type() const { return header_.type; }
  uint8_t length() const { return header_.length; }
  uint16_t handle() const { return header_.handle; }

  /// From the type byte to the start of the next structure.
  ByteView bytes() const { return bytes_; }

  /// The first `length` bytes, header included.
  ByteView formatted() const { return bytes_.Clip(0, length()); }
  const SmbiosStringSet& strings() const { return strings_; }

  template <typename T>
  std::optional<T> Read(SmbiosField<T> field) const {
    const std::optional<T> value = formatted().Read<T>(field.offset);
    if (!value) return std::nullopt;
    return bitRange(*value, field.firstBit, field.lastBit);
  }

  /// The string whose number is the byte at `offset`.
  std::optional<std::string_view> String(size_t offset) const;

  /// How many whole entries of `size` bytes the formatted area holds from `offset` on.
  uint32_t CountEntries(size_t offset, size_t size) const;

 private:
  struct Header {
    uint8_t type;
    uint8_t length;
    uint16_t handle;
  };
  static_assert(sizeof(Header) == 4);

  SmbiosStructure(Header header, ByteView bytes, std::string_view strings)
      : header_(header), bytes_(bytes), strings_(strings) {}

  Header header_;
  ByteView bytes_;
  SmbiosStringSet strings_;
};

inline std::optional<uint32_t> GetSmbiosDword(const SmbiosStructure& structure, size_t offset) {
  return structure.Read(dwordAt(offset));
}

}  // namespace comprobe
