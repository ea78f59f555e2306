#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <stdexcept>

#include "sim/bytes.h"
#include "sim/servertable.h"
#include "sim/smbiostable.h"

// The benchmarks' SMBIOS tables, grown from the simulated server's own, and the dump file that
// carries a table.

namespace bench {

/// A field that holds the handle of another structure, or 0xFFFE or 0xFFFF for none.
struct HandleField {
  uint8_t type;
  uint8_t offset;
};

/// The fields of the simulated server's structures that refer to another structure.
inline constexpr HandleField kHandleFields[] = {
    {2, 0x0B},   // base board: its chassis
    {4, 0x1A},   // processor: its first-level cache
    {4, 0x1C},   // processor: its second-level cache
    {4, 0x1E},   // processor: its third-level cache
    {16, 0x0B},  // memory array: its error information
    {17, 0x04},  // memory device: its array
    {17, 0x06},  // memory device: its error information
    {19, 0x0C},  // mapped addresses: their array
};

/// The simulated server's structures have handles whose low byte is 0: a copy's handles are those
/// plus the copy's number, which keeps them apart while there are at most this many copies.
inline constexpr size_t kMostCopies = 0x100;

/// `structures` structures: copies of all the simulated server's structures but its end of the
/// table, in the server's order, and then that end. It is the decode work of as many structures,
/// not the table of one machine (each copy has its BIOS, system and chassis too), but a table that
/// a decoder reads as sound: the n-th copy's handles are the server's plus n, and each copy's
/// base board refers to that copy's chassis, its processor to its cache, and its memory device and
/// address range to its array. A reference to a structure that the last copy leaves out reads as
/// none. At most `kMostCopies` copies.
inline sim::SmbiosTable serverTableOf(size_t structures) {
  const sim::SmbiosTable server = sim::serverSmbiosTable();
  const size_t kinds = server.records.size() - 1;
  if (structures > kinds * kMostCopies + 1) {
    throw std::length_error("too many structures for the server's handles");
  }
  const auto wordAt = [](const sim::SmbiosRecord& record, size_t offset) {
    return sim::get<uint16_t>(record.bytes(), offset);
  };

  sim::SmbiosTable table;
  std::set<uint16_t> handles;
  for (size_t i = 0; i + 1 < structures; ++i) {
    sim::SmbiosRecord& record = table.records.emplace_back(server.records[i % kinds]);
    const auto handle = static_cast<uint16_t>(wordAt(record, 0x02) + i / kinds);
    record.Word(0x02, handle);
    handles.insert(handle);
  }
  table.records.push_back(server.records.back());

  for (size_t i = 0; i + 1 < structures; ++i) {
    sim::SmbiosRecord& record = table.records[i];
    for (const HandleField field : kHandleFields) {
      if (field.type != record.type()) continue;
      const uint16_t referred = wordAt(record, field.offset);
      if (referred >= 0xFFFE) continue;
      const auto copied = static_cast<uint16_t>(referred + i / kinds);
      record.Word(field.offset, handles.contains(copied) ? copied : 0xFFFF);
    }
  }
  return table;
}

/// A dump file of `table`: its 32-bit entry point, and the table behind it at offset 0x20. The
/// table must be shorter than 64 KiB.
inline sim::Bytes dumpFileOf(const sim::SmbiosTable& table) {
  constexpr uint32_t kTableOffset = 0x20;
  const sim::Bytes structures = table.bytes();
  if (structures.size() > UINT16_MAX) throw std::length_error("too long for a 32-bit entry point");

  sim::Bytes file = sim::entryPointOf(table, kTableOffset);
  file.resize(kTableOffset);
  file.insert(file.end(), structures.begin(), structures.end());
  return file;
}

}  // namespace bench
