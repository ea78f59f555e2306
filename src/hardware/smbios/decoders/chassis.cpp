#include "common/text/strings.h"
#include "common/xml/vocabulary.h"
#include "hardware/smbios/decoders/decoders.h"
#include "hardware/smbios/structurewriter.h"

namespace comprobe {
namespace {

// clang-format off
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

}  // namespace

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
