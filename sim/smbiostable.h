#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sim/bytes.h"

namespace sim {

/// One SMBIOS structure, built field by field. Fields start as zeros, and one that lies beyond
/// `length` is dropped, as firmware of an older edition would not have it.
///
///     SmbiosRecord(2, 0x0F).String(0x05, "3207h").Byte(0x0D, 0x0A)
class SmbiosRecord {
 public:
  SmbiosRecord(uint8_t type, uint8_t length, uint16_t handle = 0) : formatted_(length) {
    Byte(0x00, type).Byte(0x01, length).Word(0x02, handle);
  }

  SmbiosRecord& Byte(size_t offset, uint8_t value) { return Put(offset, value); }
  SmbiosRecord& Word(size_t offset, uint16_t value) { return Put(offset, value); }
  SmbiosRecord& Dword(size_t offset, uint32_t value) { return Put(offset, value); }
  SmbiosRecord& Qword(size_t offset, uint64_t value) { return Put(offset, value); }
  SmbiosRecord& Data(size_t offset, const Bytes& bytes) {
    putBytes(formatted_, offset, bytes);
    return *this;
  }

  /// Adds a string, which the format does not allow to be empty. With `offset`, its number goes
  /// there.
  SmbiosRecord& String(std::string text) {
    strings_.push_back(std::move(text));
    return *this;
  }
  SmbiosRecord& String(size_t offset, std::string text) {
    return String(std::move(text)).Byte(offset, static_cast<uint8_t>(strings_.size()));
  }

  uint8_t type() const { return get<uint8_t>(formatted_, 0x00); }

  /// The formatted area and the string set.
  Bytes bytes() const {
    Bytes all = formatted_;
    for (const std::string& text : strings_) {
      all.insert(all.end(), text.begin(), text.end());
      all.push_back(0);
    }
    all.resize(all.size() + (strings_.empty() ? 2 : 1));
    return all;
  }

 private:
  SmbiosRecord& Put(size_t offset, auto value) {
    put(formatted_, offset, value);
    return *this;
  }

  Bytes formatted_;
  std::vector<std::string> strings_;
};

/// A structure table, and the edition of the standard that it follows.
struct SmbiosTable {
  std::vector<SmbiosRecord> records;
  uint8_t major = 2;
  uint8_t minor = 7;

  Bytes bytes() const {
    Bytes all;
    for (const SmbiosRecord& record : records) {
      const Bytes one = record.bytes();
      all.insert(all.end(), one.begin(), one.end());
    }
    return all;
  }
};

/// The length of a 32-bit entry point.
inline constexpr uint8_t kSmbiosEntryPointSize = 0x1F;

/// The 32-bit entry point of `table`, with its checksums, for a table at `address`.
inline Bytes entryPointOf(const SmbiosTable& table, uint32_t address) {
  size_t largest = 0;
  for (const SmbiosRecord& record : table.records) {
    largest = std::max(largest, record.bytes().size());
  }

  // Each checksum makes the bytes from `offset` on add up to 0: the "_DMI_" part's first.
  const auto checksumFrom = [](const Bytes& bytes, ptrdiff_t offset) {
    return static_cast<uint8_t>(-std::accumulate(bytes.begin() + offset, bytes.end(), 0));
  };

  Bytes entry(kSmbiosEntryPointSize);
  putBytes(entry, 0x00, std::string_view("_SM_"));
  put(entry, 0x05, kSmbiosEntryPointSize);
  put(entry, 0x06, table.major);
  put(entry, 0x07, table.minor);
  put(entry, 0x08, static_cast<uint16_t>(largest));
  putBytes(entry, 0x10, std::string_view("_DMI_"));
  put(entry, 0x16, static_cast<uint16_t>(table.bytes().size()));
  put(entry, 0x18, address);
  put(entry, 0x1C, static_cast<uint16_t>(table.records.size()));
  put(entry, 0x15, checksumFrom(entry, 0x10));
  put(entry, 0x04, checksumFrom(entry, 0x00));
  return entry;
}

}  // namespace sim
