#include "hardware/smbios/walk.h"

#include <algorithm>

#include "hardware/smbios/decoders/decoders.h"
#include "hardware/sysid/oem/oemdecoders.h"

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
    {4, DecodeSmbiosType4},
    {5, DecodeSmbiosType5},
    {6, DecodeSmbiosType6},
    {7, DecodeSmbiosType7},
    {8, DecodeSmbiosType8},
    {9, DecodeSmbiosType9},
    {10, DecodeSmbiosType10},
    {11, DecodeSmbiosType11},
    {12, DecodeSmbiosType12},
    {13, DecodeSmbiosType13},
    {14, DecodeSmbiosType14},
    {15, DecodeSmbiosType15},
    {16, DecodeSmbiosType16},
    {17, DecodeSmbiosType17},
    {18, DecodeSmbiosType18},
    {19, DecodeSmbiosType19},
    {20, DecodeSmbiosType20},
    {21, DecodeSmbiosType21},
    {22, DecodeSmbiosType22},
    {23, DecodeSmbiosType23},
    {24, DecodeSmbiosType24},
    {25, DecodeSmbiosType25},
    {26, DecodeSmbiosType26},
    {27, DecodeSmbiosType27},
    {28, DecodeSmbiosType28},
    {29, DecodeSmbiosType29},
    {30, DecodeSmbiosType30},
    {31, DecodeSmbiosType31},
    {32, DecodeSmbiosType32},
    {33, DecodeSmbiosType18},
    {34, DecodeSmbiosType34},
    {35, DecodeSmbiosType35},
    {38, DecodeSmbiosType38},
    {39, DecodeSmbiosType39},

    // The maker's own types.
    {193, DecodeSmbiosType193},
    {194, DecodeSmbiosType194},
    {195, DecodeSmbiosType195},
    {196, DecodeSmbiosType196},
    {197, DecodeSmbiosType197},
    {198, DecodeSmbiosType198},
    {199, DecodeSmbiosType199},
    {200, DecodeSmbiosType200},
    {201, DecodeSmbiosType201},
    {202, DecodeSmbiosType202},
    {203, DecodeSmbiosType203},
    {204, DecodeSmbiosType204},
    {205, DecodeSmbiosType205},
    {206, DecodeSmbiosType206},
    {207, DecodeSmbiosType207},
    {208, DecodeSmbiosType208},
    {209, DecodeSmbiosType209},
    {210, DecodeSmbiosType210},
    {211, DecodeSmbiosType211},
    {212, DecodeSmbiosType212},
    {213, DecodeSmbiosType213},
    {214, DecodeSmbiosType214},
    {215, DecodeSmbiosType215},
    {216, DecodeSmbiosType216},
    {217, DecodeSmbiosType217},
    {218, DecodeSmbiosType218},
    {219, DecodeSmbiosType219},
    {220, DecodeSmbiosType220},
    {221, DecodeSmbiosType221},
    {222, DecodeSmbiosType222},
    {224, DecodeSmbiosType224},
    {228, DecodeSmbiosType228},
    {230, DecodeSmbiosType230},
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
