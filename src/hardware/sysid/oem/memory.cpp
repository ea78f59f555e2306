#include <string>

#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "hardware/smbios/structurewriter.h"
#include "hardware/sysid/oem/oemdecoders.h"

namespace comprobe {
namespace {

// clang-format off
constexpr CodeName kDimmStatuses[] = {
    {0, "No Information Available"},
    {1, "Not In Use"},
    {2, "RAID Parity Memory"},
    {3, "Hot Add In Progress"},
    {4, "Hot Upgrade In Progress"},
    {5, "Online Spare Memory"},
    {6, "Mirrored Spare Memory"},
};
// clang-format on

std::string boardText(uint8_t number) {
  return number == 0xFF ? translate("System Board") : ULongToString(number);
}

}  // namespace

void DecodeSmbiosType200(const SmbiosStructure& structure, XmlObject& parent) {
  constexpr size_t kFirst = 0x06;
  constexpr size_t kSize = 2;
  const uint32_t count = structure.CountEntries(kFirst, kSize);
  if (count == 0) return;

  StructureWriter out(structure, vocab::serviceRequiredDimSpdInformation,
                      "Service Required DIMM SPD Information");
  out.Add(vocab::NumberOfSPDBytes, "Number of SPD Entries", count);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t entry = kFirst + i * kSize;
    out.Decimal(byteAt(entry), vocab::SpdByteOffset, "SPD Byte Offset");
    out.Decimal(byteAt(entry + 1), vocab::SpdByteData, "SPD Data Offset");
  }
  out.AppendTo(parent);
}

void DecodeSmbiosType202(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::TarvoMemoryLocation, "Memory Location");
  out.Decimal(wordAt(0x02), vocab::TarvoMemoryLocationHandle, "Memory Location Handle");
  out.Decimal(wordAt(0x04), vocab::TarvoMemoryLocationType17Handle,
              "Memory Location Type 17 Handle");
  out.Text(byteAt(0x06), vocab::TarvoMemoryLocationPhysicalSlotDesignator,
           "Memory Physical Location", boardText);
  out.Decimal(byteAt(0x07), vocab::TarvoMemoryLocationPhysicalSocketDesignator,
              "Memory DIMM Socket Number");
  out.AppendTo(parent);
}

void DecodeSmbiosType206(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::TarvoHotPlugMemoryExtensions,
                      "Tarvo Hot Plug Memory Extensions");
  out.Named(byteAt(0x06), vocab::DIMMstatus, "DIMM Status", kDimmStatuses);
  out.AppendTo(parent);
}

void DecodeSmbiosType208(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::ddrDualChannelMemory, "Dual Channel Memory Mode Enabled");
  out.Decimal(byteAt(0x04), vocab::ddrDualChannelMemory, "Dual Channel Memory Mode Enabled");
  out.AppendTo(parent);
}

}  // namespace comprobe
