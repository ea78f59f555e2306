#include <algorithm>
#include <array>

#include "common/text/format.h"
#include "common/text/strings.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "hardware/smbios/decoders/decoders.h"
#include "hardware/smbios/structurewriter.h"

namespace comprobe {
namespace {

// clang-format off
constexpr CodeName kWakeUpTypes[] = {
    {0x00, "Reserved"},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "APM Timer"},
    {0x04, "Modem Ring"},
    {0x05, "Remote LAN"},
    {0x06, "Power Switch"},
    {0x07, verbatim("PCI PME#")},
    {0x08, "AC Power Restored"},
};
// clang-format on

using Uuid = std::array<uint8_t, 16>;

bool StartsWithAlphanumeric(std::string_view text) {
  return !text.empty() && (isDigitChar(text.front()) || isLetterChar(text.front()));
}

std::string describeSerialNumber(std::string_view text) {
  return StartsWithAlphanumeric(text) ? std::string(text) : translate("No Information Available");
}

std::string uuidText(Uuid uuid) {
  // From 2.6 on, the first three fields are stored with their least significant byte first.
  if (smbiosVersion() >= SmbiosVersion{2, 6}) {
    const std::span<uint8_t> bytes = uuid;
    ReverseBytes(bytes.subspan(0, 4));
    ReverseBytes(bytes.subspan(4, 2));
    ReverseBytes(bytes.subspan(6, 2));
  }
  std::string text;
  for (const uint8_t byte : uuid) text += stringPrintf("%02X", byte);
  return text;
}

void addUuid(StructureWriter& out, const Uuid& uuid) {
  constexpr Label kCaption = "Universal Unique ID - UUID";
  if (std::ranges::all_of(uuid, [](uint8_t byte) { return byte == 0xFF; })) {
    out.Add(vocab::universalUniqueID, kCaption, translate("UUID Not Present"));
  } else {
    out.Add(vocab::universalUniqueID, kCaption, uuidText(uuid), "0");
  }
}

}  // namespace

void DecodeSmbiosType1(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::sysInfo, "System Information");
  out.String(0x04, vocab::manufacturer, "Manufacturer");
  out.String(0x05, vocab::productName, "Product Name");
  out.String(0x06, vocab::version, "Version");
  out.String(0x07, vocab::serialNumber, "Serial Number", describeSerialNumber);
  if (const auto uuid = structure.formatted().Read<Uuid>(0x08)) addUuid(out, *uuid);
  out.Text(byteAt(0x18), vocab::wakeType, "Wake-up Type",
           [](uint8_t code) { return nameOfCode(kWakeUpTypes, code); });
  if (smbiosVersion() >= SmbiosVersion{2, 4}) {
    out.String(0x19, vocab::skuNumber, "SKU Number");
    out.String(0x1A, vocab::computerFamily, "Computer Family");
  }
  out.AppendTo(parent);
}

}  // namespace comprobe
