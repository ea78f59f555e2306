/*
 * Turns an SMBIOS memory device structure (type 17) into an XML element of captioned fields. The
 * decoder reads fields at fixed offsets, and small describe functions turn raw numbers into
 * display text, with special values such as 0xFFFF or zero caught before the number is formatted.
 * The size word is read ahead because it also decides whether the extended size is shown. The
 * finished element is handed to the parent as the last step.
 */
#include "common/text/format.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "hardware/smbios/decoders/decoders.h"
#include "hardware/smbios/structurewriter.h"

namespace comprobe {
namespace {

constexpr uint16_t kUnknown = 0xFFFF;
// Fifteen bits cannot hold 32768 megabytes or more, so this value in the size word points to the
// doubleword at 0x1C.
constexpr uint16_t kSeeExtendedSize = 0x7FFF;

// clang-format off
constexpr CodeName kFormFactors[] = {
    {0x00, ""},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "SIMM"},
    {0x04, "SIP"},
    {0x05, "Chip"},
    {0x06, "DIP"},
    {0x07, "ZIP"},
    {0x08, "Proprietary Card"},
    {0x09, "DIMM"},
    {0x0A, "TSOP"},
    {0x0B, "Row of Chips"},
    {0x0C, "RIMM"},
    {0x0D, "SODIMM"},
    {0x0E, "SRIMM"},
    {0x0F, "FB-DIMM"},
};

constexpr CodeName kMemoryTypes[] = {
    {0x00, ""},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "DRAM"},
    {0x04, "EDRAM"},
    {0x05, "VRAM"},
    {0x06, "SRAM"},
    {0x07, "RAM"},
    {0x08, "ROM"},
    {0x09, "FLASH"},
    {0x0A, "EEPROM"},
    {0x0B, "FEPROM"},
    {0x0C, "EPROM"},
    {0x0D, "CDRAM"},
    {0x0E, "3DRAM"},
    {0x0F, "SDRAM"},
    {0x10, "SGRAM"},
    {0x11, "RDRAM"},
    {0x12, "DDR"},
    {0x13, "DDR2"},
    {0x14, "DDR2-FBD"},
    {0x15, ""},
    {0x16, ""},
    {0x17, ""},
    {0x18, "DDR3"},
};
// clang-format on

std::string describeWidth(uint16_t bits) {
  // The cut applies to the translated word alone; a 16-bit number has at most five digits and
  // needs none.
  constexpr size_t kLongestText = 15;
  return bits == kUnknown ? translate("Unknown").substr(0, kLongestText) : ULongToString(bits);
}

std::string describeSize(uint16_t size) {
  // Must come before the unit test, or 0xFFFF would be printed as 32767 Kilobytes.
  if (size == kUnknown) return translate("Unknown");
  if (size == 0) return translate("Not Installed");
  // Bit 15 picks the unit and the low 15 bits hold the count: 0x8200 gives 512 Kilobytes, 0x0800
  // gives 2048 Mbytes.
  const char* unit = bitRange(size, 15, 15) != 0 ? "Kilobytes" : "Mbytes";
  return ULongToString(bitRange(size, 0, 14)) + " " + translate(unit);
}

std::string describeExtendedSize(uint32_t megabytes) {
  return ULongToString(megabytes) + " " + translate("Mbytes");
}

std::string describeLocator(std::string_view text) {
  return text.empty() ? translate("Unknown") : std::string(text);
}

std::string describeSpeed(uint16_t megahertz) { return stringPrintf("%d MHz", megahertz); }

std::string describeConfiguredSpeed(uint16_t megahertz) {
  return megahertz != 0 ? describeSpeed(megahertz) : translate("Unknown");
}

}  // namespace

void DecodeSmbiosType17(const SmbiosStructure& structure, XmlObject& parent) {
  constexpr size_t kLongestSizeText = 255;
  const std::optional<uint16_t> size = structure.Read(wordAt(0x0C));

  StructureWriter out(structure, "MEMDEVICE", "Memory Device");
  // The array handle becomes an attribute of the element, not a row, and is left off when the
  // structure is too short to hold it.
  if (const auto array = structure.Read(wordAt(0x04))) {
    out.element().SetAttribute(vocab::arrayHandle, hexWordText(*array));
  }
  out.HexWord(wordAt(0x06), vocab::memoryErrorInfoHandle, "Memory Error Information Handle");
  out.TextWithRaw(wordAt(0x08), vocab::totalWidth, "Total Width", describeWidth);
  out.TextWithRaw(wordAt(0x0A), vocab::dataWidth, "Data Width", describeWidth);
  if (size) {
    out.Add(vocab::size, "Size", describeSize(*size).substr(0, kLongestSizeText),
            hexWordText(*size));
  }
  out.Named(byteAt(0x0E), vocab::formFactor, "Form Factor", kFormFactors);
  out.Decimal(byteAt(0x0F), vocab::deviceSet, "Device Set");
  out.String(0x10, vocab::deviceLocator, "Device Locator", describeLocator);
  out.String(0x11, vocab::bankLocator, "Bank Locator", describeLocator);
  out.Named(byteAt(0x12), vocab::memoryType, "Memory Type", kMemoryTypes);
  out.Decimal(wordAt(0x13), vocab::typeDetail, "Type Detail");
  out.TextWithRaw(wordAt(0x15), vocab::speed, "Speed", describeSpeed);
  out.String(0x17, vocab::manufacturer, "Manufacturer");
  out.String(0x18, vocab::serialNumber, "Serial Number");
  out.String(0x19, vocab::assetTagNumber, "Asset Tag Number");
  out.String(0x1A, vocab::partNumber, "Part Number");
  // Shorter structures end before these later fields, so the length is tested once for the whole
  // group.
  if (structure.length() > 0x20) {
    out.TextWithRaw(byteAt(0x1B), vocab::attributes, "Attributes", hexByteText);
    // An absent size compares unequal to the marker, so no separate check for it is needed.
    if (size == kSeeExtendedSize) {
      out.TextWithRaw(dwordAt(0x1C), vocab::extendedSize, "Extended Size", describeExtendedSize);
    }
    out.TextWithRaw(wordAt(0x20), vocab::cfgMemClockSpeed, "Configured Memory Clock Speed",
                    describeConfiguredSpeed);
  }
  out.AppendTo(parent);
}

}  // namespace comprobe
