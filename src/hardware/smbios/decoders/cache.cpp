#include <charconv>

#include "common/text/format.h"
#include "common/text/numbers.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "hardware/smbios/decoders/decoders.h"
#include "hardware/smbios/structurewriter.h"

namespace comprobe {
namespace {

// clang-format off
constexpr CodeName kOperationalModes[] = {
    {0, "Write Through"},
    {1, "Write Back"},
    {2, "Varies with Memory Address"},
    {3, "Unknown"},
};

constexpr CodeName kEnableStates[] = {
    {0, "Disabled"},
    {1, "Enabled"},
};

constexpr CodeName kLocations[] = {
    {0, "Internal"},
    {1, "External"},
    {2, "Other"},
    {3, "Unknown"},
};

constexpr CodeName kSocketStates[] = {
    {0, "Not Socketed"},
    {1, "Socketed"},
};

constexpr CodeName kSramTypeBits[] = {
    {0, "Other"},
    {1, "Unknown"},
    {2, "Non-Burst"},
    {3, "Burst"},
    {4, "Pipeline Burst"},
    {5, "Synchronous"},
    {6, "Asynchronous"},
    {7, ""},
};

constexpr CodeName kErrorCorrections[] = {
    {0x00, ""},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "None"},
    {0x04, "Parity"},
    {0x05, "Single-bit ECC"},
    {0x06, "Double-bit ECC"},
};

constexpr CodeName kCacheTypes[] = {
    {0x00, ""},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "Instruction"},
    {0x04, "Data"},
    {0x05, "Unified"},
};

constexpr CodeName kAssociativities[] = {
    {0x00, ""},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "Direct Mapped"},
    {0x04, "2-way Set Associative"},
    {0x05, "4-way Set Associative"},
    {0x06, "Fully Associative"},
    {0x07, "8-way Set Associative"},
    {0x08, "16-way Set Associative"},
};
// clang-format on

// Bit 15 chooses units of 64 KB over units of 1 KB.
uint32_t kilobytesOf(uint16_t size) {
  return bitRange(size, 0, 14) * (bitRange(size, 15, 15) != 0 ? 64U : 1U);
}

std::string FormatCacheSize(uint16_t size) {
  constexpr double kKilobytesPerMegabyte = 1000.0;  // Not 1024: reports have always shown it so.
  auto amount = static_cast<float>(kilobytesOf(size));
  const bool inMegabytes = amount > kKilobytesPerMegabyte;
  if (inMegabytes) amount = static_cast<float>(amount / kKilobytesPerMegabyte);

  // printf would take its decimal point from the host's locale.
  const int decimals = amount < 2.0F ? 1 : 0;
  char digits[16];
  char* end =
      std::to_chars(digits, std::end(digits), amount, std::chars_format::fixed, decimals).ptr;
  return std::string(digits, end) + (inMegabytes ? "MB" : "KB");
}

std::string DescribeSramType(uint16_t bits) { return namesOfBits(kSramTypeBits, bits, " "); }

std::string describeSpeed(uint8_t nanoseconds) {
  if (nanoseconds == 0) return translate("Unknown");
  return ULongToString(nanoseconds) + " " + translate("nanoseconds");
}

}  // namespace

void DecodeSmbiosType7(const SmbiosStructure& structure, XmlObject& parent) {
  constexpr auto kConfiguration = wordAt(0x05);

  StructureWriter out(structure, vocab::cacheInfo, "Cache Information");
  out.Add(vocab::cpu2cachecrossreference, "Cache Handle", hexText(structure.handle(), 1));
  out.String(0x04, vocab::socketDesignation, "Socket Designation");
  out.Named(kConfiguration.Bits(8, 9), vocab::operationalMode, "Operational Mode",
            kOperationalModes);
  out.Named(kConfiguration.Bit(7), vocab::enableBit, "Enable Bit", kEnableStates);
  out.Named(kConfiguration.Bits(5, 6), vocab::location, "Location", kLocations);
  out.Named(kConfiguration.Bit(3), vocab::socketed, "Socketed", kSocketStates);
  out.Text(kConfiguration.Bits(0, 2), vocab::cacheLevel, "Cache Level",
           [](uint16_t level) { return stringPrintf("L%d", level + 1); });
  out.Text(wordAt(0x07), vocab::maxCacheSize, "Maximum Cache Size", FormatCacheSize);
  if (const auto size = structure.Read(wordAt(0x09))) {
    out.Add(vocab::installedCacheSize, "Installed Cache Size",
            *size != 0 ? FormatCacheSize(*size) : translate("Not Installed"), kilobytesOf(*size));
  }
  out.Text(wordAt(0x0B), vocab::supportedSRAM, "Supported SRAM", DescribeSramType);
  out.Text(wordAt(0x0D), vocab::currentSRAM, "Current SRAM", DescribeSramType);
  if (structure.length() >= 0x13) {
    out.Text(byteAt(0x0F), vocab::cacheSpeed, "Cache Speed", describeSpeed);
    out.Named(byteAt(0x10), vocab::errorCorrectionType, "Error Correction Type", kErrorCorrections);
    out.Named(byteAt(0x11), vocab::sysCacheType, "System Cache Type", kCacheTypes);
    out.Named(byteAt(0x12), vocab::cacheAssociativity, "Associativity", kAssociativities);
  }
  out.AppendTo(parent);
}

}  // namespace comprobe
