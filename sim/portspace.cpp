/*
 * Routes port accesses to the models that claimed them, splitting each into single bytes. Every
 * byte is looked up separately, so one wide access can reach several models or run into unclaimed
 * ports.
 */
#include "sim/portspace.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "sim/bytes.h"

namespace sim {

void PortSpace::Claim(uint32_t first, uint32_t count, Reader reader, Writer writer) {
  // Find takes the first match, so inserting at the front lets a later claim override an earlier
  // one.
  ranges_.insert(ranges_.begin(), {first, count, std::move(reader), std::move(writer)});
}

void PortSpace::AddLatches(uint32_t first, uint32_t count) {
  // Both callbacks share these bytes, which live as long as either of them.
  const auto latches = std::make_shared<Bytes>(count);
  Claim(
      first, count, [latches](uint32_t offset) { return (*latches)[offset]; },
      [latches](uint32_t offset, uint8_t value) { (*latches)[offset] = value; });
}

uint32_t PortSpace::Read(uint32_t port, uint32_t width) {
  constexpr uint8_t kFloatingBus = 0xFF;
  Bytes bytes(width, kFloatingBus);
  for (uint8_t& byte : bytes) {
    if (const Range* range = Find(port)) byte = range->reader(port - range->first);
    ++port;
  }
  // The lowest port gives the lowest byte: 0x34 and then 0x12 read as 0x1234.
  return get<uint32_t>(bytes, 0);
}

void PortSpace::Write(uint32_t port, uint32_t value, uint32_t width) {
  Bytes bytes(width);
  put(bytes, 0, value);
  for (const uint8_t byte : bytes) {
    if (const Range* range = Find(port)) range->writer(port - range->first, byte);
    ++port;
  }
}

const PortSpace::Range* PortSpace::Find(uint32_t port) const {
  // A port below the range wraps to a huge unsigned number, so one comparison checks both ends.
  const auto holdsPort = [&](const Range& range) { return port - range.first < range.count; };
  const auto range = std::ranges::find_if(ranges_, holdsPort);
  return range != ranges_.end() ? &*range : nullptr;
}

}  // namespace sim
