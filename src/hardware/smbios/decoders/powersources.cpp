/*
 * Describes two SMBIOS power structures as XML: the portable battery (type 22) and the system
 * power supply (type 39). Both decoders copy fields from fixed offsets into an element and append
 * it to the parent last. The battery capacity is the one value computed here, from a base figure
 * and a multiplier stored further on.
 */
#include "common/text/format.h"
#include "common/xml/vocabulary.h"
#include "hardware/smbios/decoders/decoders.h"
#include "hardware/smbios/structurewriter.h"

namespace comprobe {
namespace {

// clang-format off
constexpr CodeName kChemistries[] = {
    {0x00, ""},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "Lead Acid"},
    {0x04, "Nickel Cadmium"},
    {0x05, "Nickel Metal Hydride"},
    {0x06, "Lithium-ion"},
    {0x07, "Zinc Air"},
    {0x08, "Lithium Polymer"},
};
// clang-format on

}  // namespace

void DecodeSmbiosType22(const SmbiosStructure& structure, XmlObject& parent) {
  constexpr auto kMultiplier = byteAt(0x15);
  // The multiplier comes after the capacity in the structure but is needed to print it, so it is
  // read ahead. A structure too short to hold it counts as 1, which leaves the capacity unchanged.
  const uint32_t multiplier = structure.Read(kMultiplier).value_or(1);

  StructureWriter out(structure, vocab::portableBattery, "Portable Battery");
  out.String(0x04, vocab::batteryLocation, "Battery Location");
  out.String(0x05, vocab::batteryManufacturer, "Battery Manufacturer");
  out.String(0x06, vocab::batteryMfgDate, "Portable Manufacture Date");
  out.String(0x07, vocab::batterySerialNo, "Portable Serial Number");
  out.String(0x08, vocab::batteryDevName, "Portable Device Name");
  out.Named(byteAt(0x09), vocab::deviceChemistry, "Portable Device Chemistry", kChemistries);
  // A capacity of 4400 with a multiplier of 10 is shown as 44000 in hexadecimal. The multiplier
  // also has its own row below, so a consumer must not apply it again.
  out.Text(wordAt(0x0A), vocab::designCapacity, "Design Capacity (mWatt-hours)",
           [&](uint16_t capacity) { return hexWordText(capacity * multiplier); });
  out.HexWord(wordAt(0x0C), vocab::designVoltage, "Design Voltage (mVolts)");
  out.String(0x0E, vocab::sbdsVersion, "SBDS Version Number");
  out.Text(byteAt(0x0F), vocab::batteryDataMaxError, "Maximum Error in Watt-hour Data",
           [](uint8_t percent) { return stringPrintf("%d percent", percent); });
  out.HexWord(wordAt(0x10), vocab::sbdsSerialNo, "SBDS Serial Number");
  // Passed on as the raw word, not turned into a calendar date.
  out.HexWord(wordAt(0x12), vocab::sbdsMfgDate, "SBDS Manufacture Date");
  out.String(0x14, vocab::sbdsDevChemistry, "SBDS Device Chemistry");
  out.HexWord(kMultiplier, vocab::designCapacityMultiplier, "Design Capacity Multiplier");
  out.HexDword(dwordAt(0x16), vocab::oemSpecific, "OEM Specific Information");
  out.AppendTo(parent);
}

void DecodeSmbiosType39(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::PowerSupplyInfo, "Power Supply Info");
  out.Decimal(byteAt(0x04), vocab::PowerUnitGroup, "Power Unit Group");
  out.String(0x05, vocab::Location, "Location");
  out.String(0x06, vocab::DeviceName, "Device Name");
  out.String(0x07, vocab::Manufacturer, "Manufacturer");
  out.String(0x08, vocab::SerialNumber, "Serial Number");
  out.String(0x09, vocab::AssetTagNumber, "Asset Tag Number");
  out.String(0x0A, vocab::ModelPartNumber, "Model Part Number");
  out.String(0x0B, vocab::RevisionLevel, "Revision Level");
  out.AppendTo(parent);
}

}  // namespace comprobe
