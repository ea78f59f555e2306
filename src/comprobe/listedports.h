#pragma once

#include <cstdint>
#include <vector>

#include "common/xml/xmlobject.h"

namespace comprobe {

struct ListedPort {
  int32_t number;  ///< 1 for COM1.
  int32_t baseAddress;

  bool operator==(const ListedPort&) const = default;
};

/// The devices of the hardware-resource summary that have "COM" and a number in their name and an
/// I/O range, in the summary's order.
std::vector<ListedPort> listedPorts(const XmlObject& summary);

}  // namespace comprobe
