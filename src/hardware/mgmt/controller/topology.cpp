#include "hardware/mgmt/controller/topology.h"

#include "common/text/strings.h"
#include "common/xml/vocabulary.h"
#include "hardware/mgmt/controller/hexdigits.h"

namespace comprobe {
namespace {

constexpr const char* kAbsent = "n/a";

MuxMethod muxMethodNamed(std::string_view name) {
  if (equalsNoCase(name, "SCAN CHAIN")) return MuxMethod::ScanChain;
  if (equalsNoCase(name, "GPIO")) return MuxMethod::Gpio;
  return MuxMethod::None;
}

}  // namespace

I2CTopology I2CTopology::FromConfiguration(const XmlObject& element) {
  const auto setting = [&](std::string_view key) { return element.GetAttribute(key, kAbsent); };

  I2CTopology topology;
  topology.pciId = setting("pciid");
  topology.bus = hexDigit(setting(vocab::bus));
  topology.muxMethod = muxMethodNamed(setting("method"));
  topology.muxRegister = hexByte(setting("register"));
  topology.slaveIsNo = equalsNoCase(setting("slave"), "no");
  topology.isolateIsNo = equalsNoCase(setting("isolate"), "no");

  uint8_t usedBits = 0;
  for (size_t i = 0; i < topology.busValues.size(); ++i) {
    topology.busValues[i] = hexByte(setting("bus" + std::to_string(i)));  // 0 when absent.
    usedBits |= topology.busValues[i];
  }
  topology.muxClearMask = static_cast<uint8_t>(~usedBits);
  return topology;
}

uint8_t I2CTopology::MuxValueFor(uint8_t selected, uint8_t current) const {
  const uint8_t busValue = selected < busValues.size() ? busValues[selected] : 0;
  return static_cast<uint8_t>((current & muxClearMask) | busValue);
}

}  // namespace comprobe
