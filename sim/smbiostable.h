#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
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

}  // namespace sim
