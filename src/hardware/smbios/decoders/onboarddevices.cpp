/*
 * Lists the on-board devices of an SMBIOS type 10 structure in one XML element, checking each type
 * code before its text is written.
 */
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "hardware/smbios/decoders/decoders.h"
#include "hardware/smbios/decoders/invalidcodes.h"
#include "hardware/smbios/structurewriter.h"

namespace comprobe {
namespace {

// clang-format off
constexpr CodeName kDeviceTypes[] = {
    {0x00, ""},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "Video"},
    {0x04, "SCSI Controller"},
    {0x05, "Ethernet"},
    {0x06, "Token Ring"},
    {0x07, "Sound"},
};
// clang-format on

std::string describeDevice(uint8_t device) {
  // 0x83 has bit 7 set and type 3, and reads Enabled, Video.
  return translate(bitRange(device, 7, 7) != 0 ? "Enabled" : "Disabled") + ", " +
         nameOrInvalid(kDeviceTypes, bitRange(device, 0, 6));
}

}  // namespace

void DecodeSmbiosType10(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::onboardDevicesInfo, "OnBoard Devices Information");
  // Each device takes two bytes, a type and a string number. Asking for both ends the loop before
  // a cut-off pair.
  for (size_t device = 0x04; structure.formatted().Has(device, 2); device += 2) {
    checkDeviceType(structure, byteAt(device).Bits(0, 6), kDeviceTypes, parent);
    out.TextWithRaw(byteAt(device), vocab::deviceType, "Device Type", describeDevice);
    out.String(device + 1, vocab::deviceDescription, "Device Description");
  }
  out.AppendTo(parent);
}

}  // namespace comprobe
