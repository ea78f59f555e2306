/*
 * Writes the address ranges that SMBIOS maps to a memory array (type 19) or to a single memory
 * device (type 20) as XML elements. Both layouts begin with the same 32-bit start and end fields,
 * so their offsets are shared. Type 19 can add a pair of 64-bit addresses when the short ones hold
 * a marker value.
 */
#include "common/text/numbers.h"
#include "common/xml/vocabulary.h"
#include "hardware/smbios/decoders/decoders.h"
#include "hardware/smbios/structurewriter.h"

namespace comprobe {
namespace {

constexpr auto kStart = dwordAt(0x04);
constexpr auto kEnd = dwordAt(0x08);

// Wants the marker in both short fields, since one of them alone does not announce the long pair.
// A field that cannot be read compares unequal, so the result is then false.
bool hasExtendedAddresses(const SmbiosStructure& range) {
  constexpr uint32_t kSeeExtendedAddress = 0xFFFFFFFF;
  return range.length() > 0x17 && range.Read(kStart) == kSeeExtendedAddress &&
         range.Read(kEnd) == kSeeExtendedAddress;
}

std::string describeAddress(uint64_t address) { return hexText(address, 16); }

}  // namespace

void DecodeSmbiosType19(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::MemArrayMapAddr, "Memory Array Mapped Address");
  out.HexDword(kStart, vocab::StartAddr, "Starting Address");
  out.HexDword(kEnd, vocab::EndAddr, "Ending Address");
  out.HexWord(wordAt(0x0C), vocab::MemArrayHandle, "Memory Array Handle");
  out.Decimal(byteAt(0x0E), vocab::PartitionWidth, "Partition Width",
              "Identifies the number of Memory Devices that form a single row of memory for the "
              "address partition defined by this structure.");
  // The 32-bit rows above are written even when they hold just the marker; the real range then
  // follows from 0x0F and 0x17, eight bytes each.
  if (hasExtendedAddresses(structure)) {
    out.Text(qwordAt(0x0F), vocab::extendedStartAddress, "Extended Starting Address",
             describeAddress);
    out.Text(qwordAt(0x17), vocab::extendedEndAddress, "Extended Ending Address", describeAddress);
  }
  out.AppendTo(parent);
}

void DecodeSmbiosType20(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::MemDeviceMapAddr, "Memory Device Mapped Address");
  out.HexDword(kStart, vocab::StartAddr, "Starting Address");
  out.HexDword(kEnd, vocab::EndAddr, "Ending Address");
  out.HexWord(wordAt(0x0C), vocab::MemDeviceHandle, "Memory Device Handle");
  out.HexWord(wordAt(0x0E), vocab::MemArrayHandle, "Memory Array Handle");
  out.Decimal(
      byteAt(0x10), vocab::PartitionRowPosition, "Partition Row Position",
      "Identifies the position of the referenced Memory Device in a row of the address partition.");
  out.Decimal(byteAt(0x11), vocab::InterleavePosition, "Interleave Position",
              "The position of the referenced Memory Device in an interleave.");
  out.Decimal(byteAt(0x12), vocab::InterleaveDataDepth, "Interleave Data Depth",
              "The maximum number of consecutive rows from the referenced Memory Device that are "
              "accessed in a single interleaved transfer.");
  out.AppendTo(parent);
}

}  // namespace comprobe
