// The management processor as a PCI device: its I/O base, and the bus multiplexer that lies there.

#include "common/debug/debuglog.h"
#include "common/text/numbers.h"
#include "common/xml/vocabulary.h"
#include "hardware/mgmt/controller/hexdigits.h"
#include "hardware/mgmt/wendlecontroller.h"
#include "hardware/sysid/lhwlibrary.h"
#include "settings.h"
#include "vm/osi/portio.h"

namespace comprobe {
namespace {

struct Generation {
  int number;
  uint32_t vendorId;
  uint32_t deviceId;
};

constexpr Generation kGenerations[] = {
    {2, settings::kXmcGen2VendorId, 0xB203},
    {3, settings::kXmcGen3VendorId, 0x3306},
};

/// Null for any other PCI function.
const Generation* generationOf(const XmlObject& pciFunction) {
  const auto number = [&](const char* name) { return scanHex(pciFunction.GetPropertyValue(name)); };
  if (number(vocab::function) != 0U) return nullptr;
  for (const Generation& generation : kGenerations) {
    if (number(vocab::vendorID) == generation.vendorId &&
        number(vocab::deviceID) == generation.deviceId) {
      return &generation;
    }
  }
  return nullptr;
}

uint16_t ioBaseOf(const XmlObject& pciFunction) {
  // The low bits of a base address are flags.
  constexpr uint16_t kBarMask = 0xFFFC;
  constexpr uint16_t kPortBaseMask = 0xFFFE;

  const char* source = "BAR0";
  uint16_t base = hexDword(pciFunction.GetPropertyValue(source)) & kBarMask;
  if (base == 0) {
    source = "ioPortBaseAddress0";
    base = hexWord(pciFunction.GetPropertyValue(source)) & kPortBaseMask;
  }
  debugPrintf("%s = %x\n", source, base);
  return base;
}

}  // namespace

void WendleController::GetIOBaseAddress() {
  const XmlObject summary(dvmGetPCISummary());
  for (const XmlObject& pciFunction : summary.children()) {
    if (const Generation* generation = generationOf(pciFunction)) {
      debugPrintf("In WendleController::GetIOBaseAddress, found Xmc %d device\n",
                  generation->number);
      state_.ioBase = ioBaseOf(pciFunction);
      return;
    }
  }
  debugPrintf("Wendle controller not found\n");
}

void WendleController::SetI2CBus(uint8_t bus) {
  const I2CTopology& topology = state_.topology;
  // Without a base, the register's offset would name one of the system board's own ports.
  if (topology.muxMethod != MuxMethod::ScanChain || state_.ioBase == 0) return;

  const auto port = static_cast<uint16_t>(state_.ioBase + topology.muxRegister);
  IoportOutBYTE(port, topology.MuxValueFor(bus, static_cast<uint8_t>(IoportInBYTE(port))));
}

}  // namespace comprobe
