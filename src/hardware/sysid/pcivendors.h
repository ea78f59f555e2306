#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/bytes/byteview.h"

// The names of PCI vendors come from "./pcivendors.txt", whose lines ascend by id:
//
//     7A01 Some Vendor

namespace comprobe {

struct PciVendorEntry {
  uint16_t id;
  std::string name;
};

/// Builds the empty vendor list. A row of the load-time list.
void createPciVendorList();

/// Sets `name` when the vendor is known. The first call reads the file, and so does every call for
/// as long as it yields no vendor. The list has no lock: fill it from one thread.
bool GetPciVendorName(uint16_t id, std::string& name);

/// Nothing for a line that does not start with a hexadecimal number, such as a comment.
std::optional<PciVendorEntry> parsePciVendorLine(ByteView line);

}  // namespace comprobe
