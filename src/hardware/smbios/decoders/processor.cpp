/*
 * Writes an SMBIOS processor structure (type 4) as an XML element. Local functions turn the family
 * code, voltage, speeds, CPUID registers and cache handles into text, with a fallback for reserved
 * values and for codes without a name. The rows follow an order of their own rather than the
 * offsets, so the CPUID registers from 0x08 come after the socket flag at 0x18. Core and thread
 * counts depend on the SMBIOS edition, not on a length test made here.
 */
#include "common/text/format.h"
#include "common/text/numbers.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "hardware/smbios/decoders/decoders.h"
#include "hardware/smbios/structurewriter.h"

namespace comprobe {
namespace {

// clang-format off
constexpr CodeName kFamilies[] = {
    {0x02, "Unknown"},
    {0x03, verbatim("8086")},
    {0x04, verbatim("80286")},
    {0x05, verbatim("Intel386")},
    {0x06, verbatim("Intel486")},
    {0x07, verbatim("8087")},
    {0x08, verbatim("80287")},
    {0x09, verbatim("80387")},
    {0x0A, verbatim("80487")},
    {0x0B, verbatim("Intel(R) Pentium(R)")},
    {0x0C, verbatim("Intel(R) Pentium(R) Pro")},
    {0x0D, verbatim("Intel(R) Pentium(R) II")},
    {0x0E, verbatim("Intel(R) Pentium(R)/MMX")},
    {0x0F, verbatim("Intel(R) Celeron(R)")},
    {0x10, verbatim("Intel(R) Pentium(R) II Xeon")},
    {0x11, verbatim("Intel(R) Pentium(R) III")},
    {0x12, verbatim("M1")},
    {0x13, verbatim("M2")},
    {0x1D, verbatim("AMD Athlon")},
    {0x82, verbatim("Intel(R) Itanium")},
    {0x83, verbatim("AMD Athlon 64")},
    {0x84, verbatim("AMD Opteron")},
    {0x85, verbatim("AMD Sempron")},
    {0x86, verbatim("AMD Turion 64 Mobile Technology")},
    {0x87, verbatim("Dual-Core AMD Opteron")},
    {0x88, verbatim("AMD Athlon 64 X2 Dual-Core")},
    {0xA1, verbatim("Quad-Core Intel(R) Xeon(R) 3200 Series")},
    {0xA2, verbatim("Dual-Core Intel(R) Xeon(R) 3000 Series")},
    {0xA3, verbatim("Quad-Core Intel(R) Xeon(R) 5300 Series")},
    {0xA4, verbatim("Dual-Core Intel(R) Xeon(R) 5100 Series")},
    {0xA5, verbatim("Dual-Core Intel(R) Xeon(R) 5000 Series")},
    {0xA6, verbatim("Dual-Core Intel(R) Xeon(R) LV")},
    {0xA7, verbatim("Dual-Core Intel(R) Xeon(R) ULV")},
    {0xA8, verbatim("Dual-Core Intel(R) Xeon(R) 7100 Series")},
    {0xA9, verbatim("Quad-Core Intel(R) Xeon(R) 5400 Series")},
    {0xAA, verbatim("Quad-Core Intel(R) Xeon(R)")},
    {0xAB, verbatim("Dual-Core Intel(R) Xeon(R) 5200 Series")},
    {0xAC, verbatim("Dual-Core Intel(R) Xeon(R) 7200 Series")},
    {0xAD, verbatim("Quad-Core Intel(R) Xeon(R) 7300 Series")},
    {0xAE, verbatim("Quad-Core Intel(R) Xeon(R) 7400 Series")},
    {0xAF, verbatim("Multi-Core Intel(R) Xeon(R) 7400 Series")},
    {0xB0, verbatim("Pentium(R) III Xeon(R)")},
    {0xB1, verbatim("Pentium(R) III SpeedStep")},
    {0xB2, verbatim("Pentium(R) 4")},
    {0xB3, verbatim("Intel(R) Xeon(R)")},
    {0xB5, verbatim("Intel(R) Xeon(R) MP")},
    {0xB6, verbatim("AMD Athlon XP")},
    {0xB7, verbatim("AMD Athlon MP")},
    {0xB8, verbatim("Intel(R) Itanium 2")},
    {0xB9, verbatim("Intel(R) Pentium(R) M")},
    {0xBA, verbatim("Intel(R) Celeron(R) D")},
    {0xBB, verbatim("Intel(R) Pentium(R) D")},
    {0xBC, verbatim("Intel(R) Pentium(R) Extreme Edition")},
    {0xBD, verbatim("Intel(R) Core Solo")},
    {0xBF, verbatim("Intel(R) Core 2 Duo")},
    {0xC0, verbatim("Intel(R) Core 2 Solo")},
    {0xC1, verbatim("Intel(R) Core 2 Extreme")},
    {0xC2, verbatim("Intel(R) Core 2 Quad")},
    {0xC3, verbatim("Intel(R) Core 2 Extreme mobile")},
    {0xC4, verbatim("Intel(R) Core 2 Duo mobile")},
    {0xC5, verbatim("Intel(R) Core 2 Solo mobile")},
    {0xC6, verbatim("Intel(R) Core i7")},
    {0xC7, verbatim("Dual-Core Intel(R) Celeron(R)")},
    {0xCD, verbatim("Intel(R) Core i5")},
    {0xCE, verbatim("Intel(R) Core i3")},
    {0xD6, verbatim("Multi-Core Intel(R) Xeon(R)")},
    {0xD7, verbatim("Dual-Core Intel(R) Xeon(R) 3xxx Series")},
    {0xD8, verbatim("Quad-Core Intel(R) Xeon(R) 3xxx Series")},
    {0xDA, verbatim("Dual-Core Intel(R) Xeon(R) 5xxx Series")},
    {0xDB, verbatim("Quad-Core Intel(R) Xeon(R) 5xxx Series")},
    {0xDD, verbatim("Dual-Core Intel(R) Xeon(R) 7xxx Series")},
    {0xDE, verbatim("Quad-Core Intel(R) Xeon(R) 7xxx Series")},
    {0xDF, verbatim("Multi-Core Intel(R) Xeon(R) 7xxx Series")},
    {0xE0, verbatim("Multi-Core Intel(R) Xeon(R) 3400 Series")},
    {0xE6, verbatim("Embedded AMD Opteron Quad-Core")},
    {0xE7, verbatim("AMD Phenom Triple-Core")},
    {0xE8, verbatim("AMD Turion Ultra Dual-Core Mobile")},
    {0xE9, verbatim("AMD Turion Dual-Core Mobile")},
    {0xEA, verbatim("AMD Athlon Dual-Core")},
    {0xEB, verbatim("AMD Sempron SI")},
    {0xEC, verbatim("AMD Phenom II")},
    {0xED, verbatim("AMD Athlon II")},
    {0xEE, verbatim("Six-Core AMD Opteron")},
    {0xEF, verbatim("AMD Sempron M")},
};
// clang-format on

std::string GetProcessorFamilyName(uint8_t family) {
  // The table has gaps, so a code without an entry is normal and not an error.
  if (const auto name = nameOfCode(kFamilies, family)) return *name;
  // The code itself is kept in the text, so that 0x01 reads Other (01h) and can still be told from
  // another unlisted family.
  return translate("Other") + stringPrintf(" (%02Xh)", family);
}

// With bit 7, tenths of a volt. Without it, the older form: a bit for each voltage of the socket.
std::string describeVoltage(uint8_t voltage) {
  // One bit alone names one voltage; two or three bits together mean that the socket can be
  // configured. The last entry covers the range 0b101 to 0b111, so the seven nonzero combinations
  // of the three bits all have a name.
  constexpr CodeName kSocketVoltages[] = {
      {0b001, verbatim("5 V")},
      {0b010, verbatim("3.3 V")},
      {0b011, "Configurable Voltage"},
      {0b100, verbatim("2.9 V")},
      {0b101, 0b111, "Configurable Voltage"},
  };
  if (bitRange(voltage, 7, 7) == 0) {
    // The whole byte is looked up, not just its low three bits. Zero, or a byte with one of bits 3
    // to 6 set, therefore finds no entry and becomes Unknown.
    return nameOfCode(kSocketVoltages, voltage).value_or(translate("Unknown"));
  }
  // Bit 7 is the flag and must be masked off first. 0x8C leaves 12 and reads 1.2 V; 0xA1 leaves 33
  // and reads 3.3 V. Integer division and remainder avoid rounding, and the largest possible value
  // is 12.7 V.
  const int tenths = bitRange(voltage, 0, 6);
  return stringPrintf("%d.%d V", tenths / 10, tenths % 10);
}

std::string describeSpeed(uint16_t megahertz) {
  // Zero marks an unknown frequency, for the external clock as well as for the two processor
  // speeds.
  return megahertz != 0 ? stringPrintf("%d MHz", megahertz) : translate("Unknown");
}

// Eight digits are the full width of a 32-bit register.
std::string describeCpuidRegister(uint32_t value) { return hexText(value, 8); }

std::optional<std::string> describeCacheHandle(uint16_t handle) {
  constexpr uint16_t kNoCache = 0xFFFF;
  // 0xFFFF refers to no other structure, so the result is no text at all rather than a handle that
  // leads nowhere.
  if (handle == kNoCache) return std::nullopt;
  return hexWordText(handle);
}

}  // namespace

void DecodeSmbiosType4(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::procInfo, "Processor Information");
  out.String(0x04, vocab::socket, "Socket");
  out.Text(byteAt(0x06), vocab::family, "Family", GetProcessorFamilyName);
  out.String(0x07, vocab::manufacturer, "Manufacturer");
  // The jump from 0x07 to 0x10 leaves room for the two CPUID doublewords, which are written
  // further down.
  out.String(0x10, vocab::processorVersion, "Processor Version");
  out.Text(byteAt(0x11), vocab::cpuvoltage, "Voltage", describeVoltage);
  out.Text(wordAt(0x12), vocab::externalClock, "External Clock", describeSpeed);
  out.Text(wordAt(0x14), vocab::maximumSpeed, "Maximum Speed", describeSpeed);
  out.Text(wordAt(0x16), vocab::currentSpeed, "Current Speed", describeSpeed);
  // Just bit 6 of this byte is shown; its other bits are not written.
  out.Flag(byteAt(0x18).Bit(6), vocab::socketPopulated, "Socket Populated", verbatim("true"),
           verbatim("false"));
  out.Text(dwordAt(0x08), vocab::cpuidStdLv1eax, verbatim("cpuidStdLv1eax"), describeCpuidRegister);
  out.Text(dwordAt(0x0C), vocab::cpuidStdLv1edx, verbatim("cpuidStdLv1edx"), describeCpuidRegister);
  out.Text(wordAt(0x1A), vocab::l1cache, "L1 Cache Handle", describeCacheHandle);
  out.Text(wordAt(0x1C), vocab::l2cache, "L2 Cache Handle", describeCacheHandle);
  out.Text(wordAt(0x1E), vocab::l3cache, "L3 Cache Handle", describeCacheHandle);
  out.String(0x20, vocab::cpuSerialNumber, "Processor Serial Number");
  out.String(0x21, vocab::cpuAssetTag, "Process Asset Tag");  // Catalogues have this spelling.
  out.String(0x22, vocab::cpuPartNumber, "Processor Part Number");
  // Editions before 2.5 get none of these four rows, even if the structure has bytes at these
  // offsets.
  if (smbiosVersion() >= SmbiosVersion{2, 5}) {
    out.Decimal(byteAt(0x23), vocab::cpuCoreCount, "Processor Core Count");
    out.Decimal(byteAt(0x24), vocab::cpuCoreEnabled, "Processor Core Enabled");
    out.Decimal(byteAt(0x25), vocab::cpuThreadCount, "Processor Thread Count");
    // The caption names the whole word, but the row answers for bit 2 alone: 0x0004 gives Yes and
    // 0x0008 gives No.
    out.Flag(wordAt(0x26).Bit(2), vocab::cpu64BitEnabled, "Processor Characteristics", "Yes", "No");
  }
  out.AppendTo(parent);
}

}  // namespace comprobe
