/*
 * Builds EEPROM images for the fuzzer to start from, and the byte sequences that it may splice in.
 * The helpers chassis, board and product each take an image and give it back with one more info
 * area, so nested calls fill a single image. oemRecord and the functions built on it supply the
 * data of the maker's records. writeSeeds adds one image that combines the areas and records, then
 * smaller ones, and finishes with the dictionary.
 */
#include "tests/fuzz/seeds.h"
#include "tests/hardware/mgmt/fru/fruimage.h"

namespace comprobe::test {
namespace {

using Bytes = FruImage::Bytes;
using enum FruImage::Area;

constexpr auto text = FruImage::Text;

// Subtypes of the maker's record, after its three bytes of maker id.
constexpr uint8_t kMaker[] = {1, 2, 3};
constexpr uint8_t kSubtypes[] = {0x02, 0x30, 0x31, 0x32};

Bytes oemRecord(uint8_t subtype, const Bytes& rest) {
  return FruImage::Join({{kMaker[0], kMaker[1], kMaker[2], subtype}, rest});
}

// Four ports in two pairs, three kinds of descriptor, and an identifier for each port.
Bytes portRecord() {
  // Positions count from the start of the maker id, so the 43 zero bytes run from 4 to 46.
  Bytes data = oemRecord(0x30, Bytes(43));
  for (const size_t present : {11, 12, 13, 14}) data[present] = 1;
  for (const size_t pair : {29, 31, 33, 35}) data[pair] = static_cast<uint8_t>(pair);
  return FruImage::Join({data,
                         {3, 0x01, 0, 0x12, 'A', 0, 0xF0, 'C', 'a', 'r', 'd', 0},
                         {2, 0xA0, 0xA1, 0xB0, 0xB1, 0xC0, 0xC1, 0xD0, 0xD1}});
}

// No items, no block, and then two lists of addresses.
Bytes addressRecord() {
  // In each list the first two bytes multiply to the number of bytes after them: 2 * 1 and 2 * 3.
  return oemRecord(0x32, {0, 0, 0, 0, 2, 1, 0x10, 0x20, 2, 3, 1, 2, 3, 4, 5, 6});
}

FruImage chassis(FruImage image) { return image.Info(kChassis, {text("CP-7"), text("CS-8")}); }

FruImage board(FruImage image) {
  // In a raw field the low six bits of the first byte are the length: 0x83 is followed by 3 bytes,
  // 0x42 by 2 and 0x0B by 11.
  return image.Info(kBoard, {text("Maker"),
                             {0x83, 0x29, 0xDC, 0xA6},
                             text("SN-9"),
                             {0x42, 0x12, 0x3A},
                             text("FILE"),
                             {0x06, 0xD3, 0x12, 0x34, 0x56, 0x78, 0x90},
                             {0x0B, 0xD7, 'A', 'S', 'S', 'Y', '-', '1', '2', '3', '4', '5'}});
}

FruImage product(FruImage image) {
  return image.Info(kProduct, {text("M"),
                               text("Product"),
                               text("SKU-1"),
                               {0x02, 0xAA, 0xBB},
                               text("PS-2"),
                               text("Tag"),
                               text("F")});
}

// The standard records, with data of their sizes.
FruImage standardRecords(FruImage image, bool last) {
  return image.Record(Bytes(24, 0x11), false, 0x00)
      .Record(Bytes(13, 0x22), false, 0x01)
      .Record(Bytes(13, 0x33), last, 0x02);
}

}  // namespace

void writeSeeds(Seeds& seeds) {
  const FruImage internalUse = FruImage().Raw(kInternalUse, {1, 0x55, 0x66});
  // The standard records are not marked as last here, because two more follow them.
  seeds.Add(standardRecords(product(board(chassis(internalUse))), false)
                .Record(portRecord())
                .Record(addressRecord(), /*last=*/true)
                .bytes());

  for (const FruImage& area : {internalUse, chassis({}), board({}), product({})}) {
    seeds.Add(area.bytes());
  }
  seeds.Add(standardRecords({}, true).bytes());
  for (const uint8_t subtype : kSubtypes) {
    seeds.Add(FruImage().Record(oemRecord(subtype, Bytes(8)), true).bytes());
  }
  for (const Bytes& record : {portRecord(), addressRecord(), FruImage::AddressList(1, {7, 8})}) {
    seeds.Add(FruImage().Record(record, true).bytes());
  }

  for (const uint8_t subtype : kSubtypes) seeds.Word(oemRecord(subtype, {}));
  for (const Bytes& word :
       {Bytes{0xD0, 0x02}, Bytes{0xD0, 0x82}, Bytes{0xD3}, Bytes{0xD5}, Bytes{0xD7}, Bytes{0xC1}}) {
    seeds.Word(ByteView(word));
  }
}

}  // namespace comprobe::test
