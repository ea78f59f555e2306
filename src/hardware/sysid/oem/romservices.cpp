#include <algorithm>
#include <string>

#include "common/xml/vocabulary.h"
#include "hardware/smbios/structurewriter.h"
#include "hardware/sysid/oem/oemdecoders.h"

namespace comprobe {
namespace {

constexpr CodeName kLookUpSupport[] = {
    {0, "EV Look-Up Not Supported"},
    {1, "EV Look-Up Supported"},
};

constexpr CodeName kVariableStores[] = {
    {0, "WENDLE NVRAM"},
    {1, "ZRP NVRAM"},
    {2, "EV Look-Up Table"},
};

constexpr CodeName kQuillStores[] = {
    {0, "WENDLE NVRAM"},
    {1, "ZRP NVRAM"},
};

// The two bytes are characters, not numbers.
std::string quillVersion(uint16_t characters) {
  return {static_cast<char>(characters), '.', static_cast<char>(characters >> 8)};
}

}  // namespace

void DecodeSmbiosType201(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::tarvoSalAccessTable, "SAL Access Table");
  out.Decimal(byteAt(0x04), vocab::version, "Version");
  out.HexDword(dwordAt(0x05), vocab::AddressHigh, "Address High");
  out.HexDword(dwordAt(0x09), vocab::AddressLow, "Address Low");
  out.AppendTo(parent);
}

void DecodeSmbiosType205(const SmbiosStructure& structure, XmlObject& parent) {
  constexpr auto kCount = byteAt(0x05);
  constexpr size_t kFirst = 0x06;
  constexpr size_t kSize = 16;
  const uint32_t count =
      std::min<uint32_t>(structure.Read(kCount).value_or(0), structure.CountEntries(kFirst, kSize));

  StructureWriter out(structure, vocab::TarvoEmbeddedROMvirtualDiskTable,
                      "Embedded Rom Virtual Disk Table");
  out.Decimal(kCount, vocab::NumberOfRomImages, "Number of Rom Images");
  for (uint32_t i = 0; i < count; ++i) {
    const size_t image = kFirst + i * kSize;
    const std::string_view signature = structure.formatted().Clip(image, 4).Text();
    out.Add(vocab::ImageIDSig, "Image ID Signature", signature, /*raw=*/0);
    out.HexDword(dwordAt(image + 4), vocab::AddressHigh, "Address High");
    out.HexDword(dwordAt(image + 8), vocab::AddressLow, "Address Low");
    out.HexDword(dwordAt(image + 12), vocab::Length, "Length");
  }
  out.AppendTo(parent);
}

void DecodeSmbiosType212(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::DOV64BitServiceInfo, "DOV 64-bit BIOS Service info");
  out.HexDword(dwordAt(0x04), vocab::DOV64BitServiceInfo, "DOV 64-bit BIOS Service signature");
  out.HexDword(dwordAt(0x08), vocab::DOV64BitServiceAddrHi, "DOV 64-bit BIOS service address hi");
  out.HexDword(dwordAt(0x0C), vocab::DOV64BitServiceAddrLo, "DOV 64-bit BIOS service address lo");
  out.HexDword(dwordAt(0x10), vocab::DOV64BitLength, "DOV 64-bit BIOS service len(bytes)");
  out.HexDword(dwordAt(0x14), vocab::DOV64BitCodeEntryOffset, "DOV 64-bit BIOS entry offset");
  out.AppendTo(parent);
}

void DecodeSmbiosType213(const SmbiosStructure& structure, XmlObject& parent) {
  // The whole byte picks the text, while its bit 1 says whether there is a look-up table.
  constexpr auto kControl = byteAt(0x04);

  StructureWriter out(structure, vocab::SMBIOSEnvironmentSupport, "SMBIOS Environment Support");
  out.Named(kControl, vocab::MiscControl, "Miscellaneous Control", kLookUpSupport);
  out.Named(byteAt(0x05), vocab::StorageType, "Storage Type", kVariableStores);
  out.HexDword(dwordAt(0x06), vocab::PointerToEVLogSize, "Pointer to EV Log Size");
  out.HexDword(dwordAt(0x0A), vocab::EVLogStart, "EV Log Start");
  out.HexDword(dwordAt(0x0E), vocab::PointerToEVStatusWord, "Pointer to EV Status Word");
  if (structure.Read(kControl.Bit(1)) == 1) {
    out.HexDword(dwordAt(0x12), vocab::EVLookupTableAddressLow, "EV Look-Up Table Address Low");
    out.HexDword(dwordAt(0x16), vocab::EVLookupTableAddressHigh, "EV Look-Up Table Address High");
    out.HexDword(dwordAt(0x1A), vocab::EVLookupTableLength, "EV Look-Up Table Length");
  }
  out.AppendTo(parent);
}

void DecodeSmbiosType214(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::DOVQuillSupportInfo214, "DOV Quill Support Entry");
  out.Text(wordAt(0x04), vocab::SMBIOS214Quillversion, "Quill Version", quillVersion);
  out.Named(byteAt(0x06), vocab::SMBIOS214StorageType, "Storage Type", kQuillStores);
  out.AppendTo(parent);
}

}  // namespace comprobe
