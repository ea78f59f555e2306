#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "sim/servertable.h"
#include "sim/smbiostable.h"

// The benchmarks' SMBIOS tables, grown from the simulated server's own, and the dump file that
// carries a table.

namespace bench {

/// `structures` structures: the simulated server's, in its order over and over, as a large server
/// repeats its processors, memory and slots, and then the server's end of the table.
inline sim::SmbiosTable serverTableOf(size_t structures) {
  const sim::SmbiosTable server = sim::serverSmbiosTable();
  const size_t kinds = server.records.size() - 1;
  sim::SmbiosTable table;
  for (size_t i = 0; i + 1 < structures; ++i) table.records.push_back(server.records[i % kinds]);
  table.records.push_back(server.records.back());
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
