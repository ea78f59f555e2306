#include "hardware/sysid/queries/sensorrecords.h"

#include <optional>

#include "common/bytes/byteview.h"
#include "common/debug/debuglog.h"
#include "common/text/numbers.h"
#include "common/xml/vocabulary.h"
#include "common/xml/xmlobject.h"
#include "hardware/health/sdr.h"
#include "hardware/sysid/ipmi.h"
#include "hardware/sysid/lhwlibrary.h"
#include "hardware/sysid/unprobedevice.h"
#include "vm/osi/environment.h"

namespace comprobe {
namespace {

// Places in an extension, and their bits.
constexpr size_t kStatus = 11;
constexpr size_t kFlags = 12;
constexpr size_t kDeviceStatus = 42;
constexpr size_t kPowerSupplyFeatures = 47;
constexpr uint8_t kFlagBit = 0x80;
constexpr uint8_t kPowerSupplyBit = 0x01;
constexpr uint8_t kLedOnBit = 0x04;

std::optional<SdrExtension> readExtension(uint8_t recordId) {
  const std::array<uint8_t, 3> request = {0x02, recordId, 0x00};
  SdrExtension extension{};
  if (!dvmGetSdrExtension(request, extension)) return std::nullopt;
  return extension;
}

std::optional<uint8_t> findRecordId(const XmlObject& summary, std::string_view deviceName) {
  for (const XmlObject* device : summary.GetChildren(vocab::property)) {
    if (device->GetAttribute(vocab::value) != deviceName) continue;
    return static_cast<uint8_t>(scanDecimal(device->GetAttribute("recordId")));
  }
  return std::nullopt;
}

bool powerSupplyStatus(const SdrExtension& extension) {
  debugPrintf("Ps->bPowerSupplyStatus is %x \n", extension[kDeviceStatus]);
  debugPrintf("Ps->bFeature1 is %x \n", extension[kPowerSupplyFeatures]);
  return (extension[kDeviceStatus] & extension[kPowerSupplyFeatures] & kPowerSupplyBit) != 0;
}

bool ledStatus(const SdrExtension& extension) {
  debugPrintf("Led->bLEDStatus is %x \n", extension[kDeviceStatus]);
  return (extension[kDeviceStatus] & kLedOnBit) != 0;
}

}  // namespace

bool dvmGetIpmiDeviceSdrExtension(std::string_view deviceName, SdrExtension& extension) {
  debugPrintf("In dvmGetIpmiDeviceSdrExtension(), calling dvmGetIPMISummary()\n");
  const auto recordId = findRecordId(XmlObject(dvmGetIPMISummary()), deviceName);
  const auto record = recordId ? readExtension(*recordId) : std::nullopt;
  if (record) extension = *record;
  return record.has_value();
}

bool GetSdrDeviceStatus(uint8_t recordId, SdrRecordKind kind) {
  const auto extension = readExtension(recordId);
  if (!extension) return false;
  if (kind == SdrRecordKind::PowerSupply) return powerSupplyStatus(*extension);
  return kind >= SdrRecordKind::FirstLed && kind <= SdrRecordKind::LastLed && ledStatus(*extension);
}

bool GetSdrStatusBytes(uint8_t recordId, uint8_t& status, uint8_t& flag) {
  status = 0;
  flag = 0;
  const auto extension = readExtension(recordId);
  if (!extension) return false;
  status = (*extension)[kStatus];
  flag = (*extension)[kFlags] & kFlagBit;
  return true;
}

bool IsSdrLedOn(uint8_t recordId) {
  return !dvmDoesUIDDeviceExist() && !dvmIsFactory() && dvmIsIpmiAvailable() &&
         GetSdrDeviceStatus(recordId, SdrRecordKind::FirstLed);
}

}  // namespace comprobe
