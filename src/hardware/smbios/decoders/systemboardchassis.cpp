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

constexpr CodeName kBoardTypes[] = {
    {0x00, ""},
    {0x01, "Unknown"},
    {0x02, "Other"},
    {0x03, "Server Blade"},
    {0x04, "Connectivity Switch"},
    {0x05, "System Management Module"},
    {0x06, "Processor Module"},
    {0x07, "I/O Module"},
    {0x08, "Memory Module"},
    {0x09, "Daughter Board"},
    {0x0A, "Motherboard"},
    {0x0B, "Processor/Memory Module"},
    {0x0C, "Processor/IO Module"},
    {0x0D, "Interconnect Board"},
};

constexpr CodeName kEnclosureTypes[] = {
    {0x00, ""},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "Desktop"},
    {0x04, "Low Profile Desktop"},
    {0x05, "Pizza Box"},
    {0x06, "Mini Tower"},
    {0x07, "Tower"},
    {0x08, "Portable"},
    {0x09, "Laptop"},
    {0x0A, "Notebook"},
    {0x0B, "Hand Held"},
    {0x0C, "Docking Station"},
    {0x0D, "All In One"},
    {0x0E, "Sub-Notebook"},
    {0x0F, "Space-saving"},
    {0x10, "Lunch Box"},
    {0x11, "Main Server Chassis"},
    {0x12, "Expansion Chassis"},
    {0x13, "Sub-Chassis"},
    {0x14, "Bus Expansion Chassis"},
    {0x15, "Peripheral Chassis"},
    {0x16, "RAID Chassis"},
    {0x17, "Rack Mount Chassis"},
    {0x18, "Sealed-case PC"},
    {0x19, "Multi-system Chassis"},
    {0x1A, "CompactPCI"},
    {0x1B, "AdvancedTCA"},
    {0x1C, "Blade"},
    {0x1D, "Blade Enclosure"},
    {0x1E, ""},
    {0x1F, ""},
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

void DecodeSmbiosType2(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, "BOARDINFO", "Base Board Information");
  out.String(0x04, vocab::manufacturer, "Manufacturer");
  out.String(0x05, vocab::product, "Product");
  out.String(0x06, vocab::version, "Version");
  out.String(0x07, vocab::serialNumber, "Serial Number");
  out.String(0x08, vocab::assetTagNumber, "Asset Tag Number");
  out.String(0x0A, vocab::chassisLocation, "Chassis Location");
  out.Named(byteAt(0x0D), vocab::baseBoardType, "System Board", kBoardTypes);
  out.AppendTo(parent);
}

void DecodeSmbiosType3(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::chassis, "System Enclosure or Chassis");
  out.String(0x04, vocab::manufacturer, "Manufacturer");
  out.Named(byteAt(0x05).Bits(0, 6), vocab::type, "Enclosure Type", kEnclosureTypes);
  out.String(0x06, vocab::version, "Version");
  out.String(0x07, vocab::serialNumber, "Serial Number",
             [](std::string_view text) { return trimBlanks(text); });
  out.String(0x08, vocab::assetTagNumber, "Asset Tag Number");
  out.AppendTo(parent);
}

}  // namespace comprobe
