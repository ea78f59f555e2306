#include "common/text/numbers.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "hardware/smbios/decoders/decoders.h"
#include "hardware/smbios/structurewriter.h"

namespace comprobe {
namespace {

constexpr uint32_t kBytesPerLine = 8;

// The formatted area, and what follows it until a zero lies two or three bytes back. That often
// drops or cuts the strings; dumps have always ended so, and people compare them.
ByteView dumpedBytes(const SmbiosStructure& structure) {
  const ByteView bytes = structure.bytes();
  size_t end = structure.length();
  while (end < bytes.size() && bytes.U8(end - 2) != 0 && bytes.U8(end - 3) != 0) ++end;
  return bytes.Clip(0, end);
}

std::string lineText(ByteView line) {
  std::string text;
  for (size_t i = 0; i < kBytesPerLine; ++i) {
    const std::optional<uint8_t> byte = line.U8(i);
    if (byte) {
      appendHex(text, *byte, 2);
      text += ' ';
    } else {
      text += "-- ";
    }
  }
  return text;
}

}  // namespace

void DumpUnknownSmbiosStructure(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, kPlainStructureKey, "");
  out.element().SetAttribute(vocab::caption,
                             translatePrintf("SMBIOS Structure Type %d", structure.type()));

  const ByteView bytes = dumpedBytes(structure);
  for (uint32_t offset = 0; offset < bytes.size(); offset += kBytesPerLine) {
    AddPropertyElement(out.element(), vocab::SmbiosStructureData,
                       translatePrintf("SMBIOS Structure Data at offset 0x%X:", offset),
                       translate("Raw hex dump of unrecognized SMBIOS entry"),
                       lineText(bytes.Clip(offset)), {});
  }
  out.AppendTo(parent);
}

}  // namespace comprobe
