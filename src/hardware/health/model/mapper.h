#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/bytes/byteview.h"

namespace comprobe {

class Data;
class StructData;

/// Copies one value between raw bytes and a `Data` object. Its field starts at its own offset plus
/// `position`. A value of the wrong kind, or none, raises `std::runtime_error` and changes nothing.
class Mapper {
 public:
  /// Raises `std::out_of_range`, without writing it, for a field that does not fit in `buffer`.
  virtual void Write(std::span<uint8_t> buffer, const Data* value, size_t position) const = 0;

  /// A number or time stamp that is not wholly in `buffer` reads as 0; a text ends with `buffer`.
  virtual void Read(ByteView buffer, Data* value, size_t position) const = 0;

  virtual ~Mapper() = default;
};

class MapperBase : public Mapper {
 public:
  explicit MapperBase(uint32_t offset) : offset_(offset) {}

 protected:
  size_t FieldStart(size_t position) const { return position + offset_; }

 private:
  uint32_t offset_;
};

/// An `IntegerData` as an unsigned little-endian field of 1, 2 or 4 bytes. Values are signed 32-bit
/// numbers, so FFFFFFFFh reads -1; writing keeps the low bytes.
template <typename Field>
class IntMapper final : public MapperBase {
 public:
  using MapperBase::MapperBase;
  void Write(std::span<uint8_t> buffer, const Data* value, size_t position) const override;
  void Read(ByteView buffer, Data* value, size_t position) const override;
};

extern template class IntMapper<uint8_t>;
extern template class IntMapper<uint16_t>;
extern template class IntMapper<uint32_t>;

/// A `StringData` as zero-terminated text.
class StringMapper final : public MapperBase {
 public:
  using MapperBase::MapperBase;
  void Write(std::span<uint8_t> buffer, const Data* value, size_t position) const override;
  void Read(ByteView buffer, Data* value, size_t position) const override;
};

/// A `TimeStampData` as six bytes: century, year within it, month, day, hour and minute.
class TimeStampMapper final : public MapperBase {
 public:
  using MapperBase::MapperBase;
  void Write(std::span<uint8_t> buffer, const Data* value, size_t position) const override;
  void Read(ByteView buffer, Data* value, size_t position) const override;
};

/// A `StructData` as its members' fields, shifted by this mapper's offset. When a member's mapper
/// raises an error, the members before it stay copied.
class StructMapper final : public MapperBase {
 public:
  using MapperBase::MapperBase;
  void Write(std::span<uint8_t> buffer, const Data* value, size_t position) const override;
  void Read(ByteView buffer, Data* value, size_t position) const override;
};

/// Sets each member of `target` from its bytes of `buffer`, a whole request or reply.
void decodeStruct(ByteView buffer, StructData& target);

}  // namespace comprobe
