/*
 * Decodes the memory controller (type 5) and memory module (type 6) structures, for SMBIOS
 * editions before 2.1 only. Each decoder first checks the edition, then fills the shared name
 * lists, and only then builds its element. Many fields are bit sets, so two helpers return
 * functions that name either the whole set or just its lowest bit. Module sizes are stored as
 * exponents of two, with a few codes set aside for states that have no size.
 */
#include <bit>

#include "common/text/format.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "hardware/smbios/decoders/decoders.h"
#include "hardware/smbios/structurewriter.h"

namespace comprobe {
namespace {

// From this edition on, the memory array and memory device structures take the place of these two.
constexpr SmbiosVersion kObsoleteSince{2, 1};

// clang-format off
constexpr CodeName kDetectingMethods[] = {
    {0x00, ""},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "None"},
    {0x04, "8-bit Parity"},
    {0x05, "32-bit ECC"},
    {0x06, "64-bit ECC"},
    {0x07, "128-bit ECC"},
    {0x08, "CRC"},
};

// The codes are bit numbers, not values: 0x08 in the field means bit 3, Single Bit Error
// Correcting.
constexpr CodeName kCorrectingBits[] = {
    {0, "Other"},
    {1, "Unknown"},
    {2, "None"},
    {3, "Single Bit Error Correcting"},
    {4, "Double Bit Error Correcting"},
    {5, "Error Scrubbing"},
};

constexpr CodeName kInterleaves[] = {
    {0x00, ""},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "One Way Interleave"},
    {0x04, "Two Way Interleave"},
    {0x05, "Four Way Interleave"},
    {0x06, "Eight Way Interleave"},
    {0x07, "Sixteen Way Interleave"},
};

constexpr CodeName kVoltageBits[] = {
    {0, "5V"},
    {1, "3.3V"},
    {2, "2.9V"},
};

constexpr CodeName kErrorStatusBits[] = {
    {0, "Uncorrectable Errors Received"},
    {1, "Correctable Errors Received"},
    {2, "Obtain Errors From Event Log"},
};

constexpr CodeName kSpeedBits[] = {
    {0, "Other"},
    {1, "Unknown"},
    {2, "70ns"},
    {3, "60ns"},
    {4, "50ns"},
};

constexpr CodeName kMemoryTypeBits[] = {
    {0, "Other"},
    {1, "Unknown"},
    {2, "Standard"},
    {3, "Fast Page Mode"},
    {4, "EDO"},
    {5, "Parity"},
    {6, "ECC"},
    {7, "SIMM"},
    {8, "DIMM"},
    {9, "Burst EDO"},
    {10, "SDRAM"},
};

// Compared with the low seven bits of a size. All three lie above the largest exponent, so
// FormatMemorySize would call them unknown.
constexpr CodeName kSizesWithoutANumber[] = {
    {0x7D, verbatim("Not determinable")},
    {0x7E, verbatim("Installed but not enabled")},
    {0x7F, verbatim("Not installed")},
};
// clang-format on

const SmbiosDecoderNameLists& filledNameLists() {
  // The lists live in one shared object and must be filled before names() is read from them. Both
  // decoders do this themselves, so neither depends on the other having run.
  SmbiosDecoderNameLists& lists = smbiosDecoderNameLists();
  lists.memorySpeeds.Fill(kSpeedBits);
  lists.memoryTypes.Fill(kMemoryTypeBits);
  return lists;
}

// Describes a bit set by all its names, and leaves it out when no bit is set.
auto everyBitOf(NameList names) {
  return [names](uint32_t bits) -> std::optional<std::string> {
    if (bits == 0) return std::nullopt;
    return namesOfBits(names, bits, ", ");
  };
}

// The same by one name alone; the raw form holds the rest.
auto lowestBitOf(NameList names) {
  return [names](uint32_t bits) -> std::optional<std::string> {
    // Zero has to leave early: countr_zero would give 32, which is no bit number.
    if (bits == 0) return std::nullopt;
    // With 0b110 the lowest set bit is 1, so the text is the name of code 1. A lowest bit without
    // a name gives empty text, even if a higher bit has one.
    return nameOfCode(names, std::countr_zero(bits)).value_or("");
  };
}

// The size is 2 to the power of `exponent` megabytes.
std::string FormatMemorySize(uint8_t exponent) {
  constexpr int kLargestExponent = 30;
  constexpr int32_t kMegabytesPerGigabyte = 1024;
  // The limit keeps the shift below within a signed 32-bit integer. Zero is treated as no size,
  // not as one megabyte.
  if (exponent == 0 || exponent > kLargestExponent) return translate("Unknown");

  const int32_t megabytes = int32_t{1} << exponent;
  if (megabytes < kMegabytesPerGigabyte) return stringPrintf("%dMB", megabytes);
  // Exact, since both are powers of two: exponent 9 gives 512MB, 10 gives 1GB and 12 gives 4GB.
  return stringPrintf("%dGB", megabytes / kMegabytesPerGigabyte);
}

std::string DescribeMemoryModuleSize(uint8_t size) {
  const uint8_t exponent = bitRange(size, 0, 6);
  // Looked up first, as these states are reported without a bank connection. Otherwise 0x85, with
  // bit 7 set and exponent 5, reads double-bank connection, Size Value 32MB.
  if (const auto name = nameOfCode(kSizesWithoutANumber, exponent)) return *name;

  const std::string banks = bitRange(size, 7, 7) != 0 ? "double" : "single";
  return banks + "-bank connection, Size Value " + FormatMemorySize(exponent);
}

std::optional<std::string> describeSpeed(uint8_t nanoseconds) {
  // A speed of zero yields no text instead of 0ns.
  if (nanoseconds == 0) return std::nullopt;
  return ULongToString(nanoseconds) + "ns";
}

}  // namespace

void DecodeSmbiosType5(const SmbiosStructure& structure, XmlObject& parent) {
  if (smbiosVersion() >= kObsoleteSince) return;
  const SmbiosDecoderNameLists& lists = filledNameLists();
  constexpr auto kSlotCount = byteAt(0x0E);

  StructureWriter out(structure, vocab::memCtrlrInfo, "Memory Controller Information");
  out.Named(byteAt(0x04), vocab::errDetectingMethod, "Error Detecting Method", kDetectingMethods);
  out.TextWithRaw(byteAt(0x05), vocab::errCorrectingCapability, "Error Correcting Capability",
                  lowestBitOf(kCorrectingBits));
  out.Named(byteAt(0x06), vocab::interleaveSupport, "Interleave Support", kInterleaves);
  out.Named(byteAt(0x07), vocab::interleaveCurrent, "Current Interleave", kInterleaves);
  // Catalogues have this spelling.
  out.Text(byteAt(0x08), vocab::maxMemoryModuleSize, "Maximul Memory Module Size",
           FormatMemorySize);
  out.TextWithRaw(wordAt(0x09), vocab::supportedSpeeds, "Supported Speeds",
                  everyBitOf(lists.memorySpeeds.names()));
  out.TextWithRaw(wordAt(0x0B), vocab::supportedMemTypes, "Supported Memory Types",
                  everyBitOf(lists.memoryTypes.names()));
  out.TextWithRaw(byteAt(0x0D), vocab::memModuleVolts, "Memory Module Voltage",
                  everyBitOf(kVoltageBits));
  out.HexWord(kSlotCount, vocab::numAssociatedMemorySlots, "Number of Associated Memory Slots");
  // The capability byte sits behind a list of two-byte handles, so its offset depends on the slot
  // count: 0x0F with no slots, 0x17 with four. Without a readable count it cannot be found and is
  // left out.
  if (const auto slots = structure.Read(kSlotCount)) {
    // The handle of each slot comes first.
    out.TextWithRaw(byteAt(0x0F + *slots * sizeof(uint16_t)),
                    vocab::enabledErrCorrectingCapabilities,
                    "Enabled Error Correcting Capabilities", everyBitOf(kCorrectingBits));
  }
  out.AppendTo(parent);
}

void DecodeSmbiosType6(const SmbiosStructure& structure, XmlObject& parent) {
  if (smbiosVersion() >= kObsoleteSince) return;
  const SmbiosDecoderNameLists& lists = filledNameLists();

  StructureWriter out(structure, vocab::memModuleInfo, "Memory Module Information");
  out.String(0x04, vocab::socketDesignation, "Socket Designation");
  out.HexWord(byteAt(0x05), vocab::bankConnections, "Bank (RAS#) Connections");
  out.TextWithRaw(byteAt(0x06), vocab::currentMemSpeed, "Current Memory Speed", describeSpeed);
  out.TextWithRaw(wordAt(0x07), vocab::currentMemType, "Current Memory Type",
                  everyBitOf(lists.memoryTypes.names()));
  out.Text(byteAt(0x09), vocab::installedMemSize, "Installed Memory Size",
           DescribeMemoryModuleSize);
  out.Text(byteAt(0x0A), vocab::enabledMemSize, "Enabled Memory Size", DescribeMemoryModuleSize);
  out.TextWithRaw(byteAt(0x0B), vocab::errStatus, "Error Status", lowestBitOf(kErrorStatusBits));
  out.AppendTo(parent);
}

}  // namespace comprobe
