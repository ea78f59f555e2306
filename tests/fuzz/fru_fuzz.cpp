// The input is an EEPROM's image. Chance rarely meets a checksum, so it is parsed a second time
// with its checksums put right.

#include <numeric>
#include <vector>

#include "hardware/mgmt/fru/fruparser.h"
#include "tests/fuzz/fuzzer.h"

namespace comprobe::test {
namespace {

void fixChecksum(std::vector<uint8_t>& image, size_t offset, size_t size) {
  if (size == 0 || !ByteView(image).Has(offset, size)) return;
  uint8_t* first = &image[offset];
  first[size - 1] = static_cast<uint8_t>(-std::accumulate(first, first + size - 1, 0));
}

std::vector<uint8_t> withChecksums(ByteView input) {
  const auto byteAt = [&](size_t offset) -> size_t { return input.U8(offset).value_or(0); };
  std::vector<uint8_t> image(input.begin(), input.end());
  for (const size_t area : {2, 3, 4}) {
    fixChecksum(image, 8 * byteAt(area), 8 * byteAt(8 * byteAt(area) + 1));
  }
  for (size_t record = 8 * byteAt(5); record < image.size(); record += 5 + byteAt(record + 2)) {
    fixChecksum(image, record, 5);
  }
  fixChecksum(image, 0, 8);
  return image;
}

void parse(ByteView image) {
  VxFruParser parser;
  parser.GetLastAreaOffset(image);
  const XmlObject readBack(parser.Parse(image, FruOutputMode::Full).ToString());
  require(!readBack.IsEmpty(), "every image gives an element");
}

}  // namespace

void fuzz(ByteView input) {
  parse(input);
  parse(withChecksums(input));
}

}  // namespace comprobe::test
