#include "hardware/smbios/walk.h"

#include <algorithm>

#include "hardware/smbios/decoders/decoders.h"

namespace comprobe {
namespace {

struct DecoderRow {
  uint8_t type;
  SmbiosDecoder decode;
};

// clang-format off
constexpr DecoderRow SmbiosDecoderTable[] = {
    {0, DecodeSmbiosType0},
    {1, DecodeSmbiosType1},
    {2, DecodeSmbiosType2},
    {3, DecodeSmbiosType3},

    // The maker's own types.
};
// clang-format on

SmbiosDecoder decoderOf(uint8_t type) {
  const DecoderRow* row = std::ranges::find(SmbiosDecoderTable, type, &DecoderRow::type);
  return row != std::end(SmbiosDecoderTable) ? row->decode : DumpUnknownSmbiosStructure;
}

}  // namespace

ByteView DecodeSmbiosStructure(ByteView table, XmlObject& parent) {
  const std::optional<SmbiosStructure> structure = SmbiosStructure::First(table);
  if (!structure) return {};

  decoderOf(structure->type())(*structure, parent);
  return table.Clip(structure->bytes().size());
}

void WalkSmbiosTable(ByteView table, XmlObject& root, size_t count) {
  for (; count > 0 && !table.empty(); --count) table = DecodeSmbiosStructure(table, root);
}

}  // namespace comprobe
