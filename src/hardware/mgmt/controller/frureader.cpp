#include "hardware/mgmt/controller/frureader.h"

#include <algorithm>

namespace comprobe {
namespace {

constexpr size_t kChunkSize = 30;

/// An area starts with its version and its length.
constexpr size_t kAreaHeaderSize = 2;

void readRange(std::span<uint8_t> image, size_t from, size_t to, const FruChunkReader& read) {
  for (size_t position = from; position < to; position += kChunkSize) {
    read(static_cast<uint16_t>(position),
         image.subspan(position, std::min(kChunkSize, to - position)));
  }
}

}  // namespace

size_t readRestOfFru(VxFruParser& parser, std::span<uint8_t, FRU_MAX_SIZE> image,
                     const FruChunkReader& read) {
  const ByteView commonHeader = image.first<kFruHeaderSize>();
  const VxFruParser::LastArea last = parser.GetLastAreaOffset(commonHeader);
  if (last.offset == 0) return 0;
  if (!parser.CheckHeader(commonHeader)) return kFruHeaderSize;

  const bool records = last.type == FruSectionType::MultiRecordHeader;
  const size_t headerSize = records ? sizeof(FruRecordHeader) : kAreaHeaderSize;
  size_t total = std::min(last.offset + headerSize, image.size());
  readRange(image, kFruHeaderSize, total, read);

  // What has been read always ends in a header, or in the bytes that would be one if more followed.
  // So each step reads a little beyond the data, and only an implausible length ends the walk.
  for (bool first = true;; first = false) {
    const size_t length = records ? image[total - headerSize + offsetof(FruRecordHeader, length)]
                                  : image[total - 1] * kFruUnit;
    const bool plausible = length < kFruMaxRecordLength || (first && !records);
    const size_t next = total + length + headerSize;
    if (length == 0 || !plausible || next > image.size()) return total;
    readRange(image, total, next, read);
    total = next;
  }
}

}  // namespace comprobe
