#include "common/text/format.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "hardware/smbios/decoders/decoders.h"
#include "hardware/smbios/structurewriter.h"

namespace comprobe {
namespace {

// clang-format off
constexpr CodeName kLocations[] = {
    {0x00, ""},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "System Board or motherboard"},
    {0x04, "ISA add-on card"},
    {0x05, "EISA add-on card"},
    {0x06, "PCI add-on card"},
    {0x07, "MCA add-on card"},
    {0x08, "PCMCIA add-on card"},
    {0x09, "Proprietary add-on card"},
    {0x0A, "NuBus"},
    {0x0B, 0x9F, ""},
    {0xA0, "PC-98/C20 add-on card"},
    {0xA1, "PC-98/C24 add-on card"},
    {0xA2, "PC-98/E add-on card"},
    {0xA3, "PC-98/Local Bus add-on card"},
};

constexpr CodeName kUses[] = {
    {0x00, ""},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "System Memory"},
    {0x04, "Video Memory"},
    {0x05, "Flash Memory"},
    {0x06, "Non-volatile RAM"},
    {0x07, "Cache Memory"},
};

constexpr CodeName kErrorCorrections[] = {
    {0x00, ""},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "None"},
    {0x04, "Parity"},
    {0x05, "Single-bit ECC"},
    {0x06, "Multi-bit ECC"},
    {0x07, "CRC"},
};
// clang-format on

// In the largest unit that it fills, with the remainder dropped.
std::string capacityText(uint32_t kilobytes) {
  constexpr uint32_t kMegabyte = 1024;
  constexpr uint32_t kGigabyte = 1024 * kMegabyte;
  if (kilobytes >= kGigabyte) return stringPrintf("%u GB", kilobytes / kGigabyte);
  if (kilobytes >= kMegabyte) return stringPrintf("%u MB", kilobytes / kMegabyte);
  return stringPrintf("%u KB", kilobytes);
}

void addCapacity(StructureWriter& out, uint32_t kilobytes) {
  constexpr uint32_t kUnknown = 0x80000000;
  constexpr Label kCaption = "Maximum Capacity";
  if (kilobytes == kUnknown) {
    out.Add(vocab::maxCapacity, kCaption, translate("Unknown"));
  } else {
    out.Add(vocab::maxCapacity, kCaption, capacityText(kilobytes), kilobytes);
  }
}

}  // namespace

void DecodeSmbiosType16(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::memArray, "Physical Memory Array");
  out.Named(byteAt(0x04), vocab::location, "Location", kLocations);
  out.Named(byteAt(0x05), vocab::use, "Use", kUses);
  out.Named(byteAt(0x06), vocab::memoryErrorCorrection, "Memory Error Correction",
            kErrorCorrections);
  if (const auto kilobytes = structure.Read(dwordAt(0x07))) addCapacity(out, *kilobytes);
  out.HexWord(wordAt(0x0B), vocab::memoryErrorInfoHandle, "Memory Error Information Handle");
  out.Decimal(wordAt(0x0D), vocab::numberOfMemoryDevices, "Number of Memory Devices");
  out.AppendTo(parent);
}

}  // namespace comprobe
