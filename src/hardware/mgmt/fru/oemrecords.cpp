#include "common/debug/debuglog.h"
#include "hardware/mgmt/fru/fruparser.h"

namespace comprobe {
namespace {

constexpr size_t kSubtypeOffset = 3;
enum class Subtype : uint8_t {
  Reserved02 = 0x02,
  Ports = 0x30,
  Reserved31 = 0x31,
  Addresses = 0x32
};

// The port record.
constexpr size_t kPresenceOffset = 11;
constexpr size_t kPairsOffset = 29;
constexpr size_t kDescriptorCountOffset = 47;
constexpr size_t kDescriptorsOffset = 48;
constexpr size_t kMaxDescriptors = 80;
constexpr size_t kMaxDescriptorText = 80;
constexpr size_t kMaxIdLength = 23;

// The address-list record.
constexpr size_t kItemCountOffset = 6;
constexpr size_t kItemSize = 2;
constexpr int kAddressLists = 2;

size_t byteAt(ByteView record, size_t offset) { return record.U8(offset).value_or(0); }

// A descriptor's high nibble is 0 (two bytes), a port from 1 to 8, or 15 (a byte and a text).
bool hasValidDescriptors(ByteView record) {
  constexpr size_t kLastPort = 8, kWholeCard = 15;
  const size_t count = byteAt(record, kDescriptorCountOffset);
  if (count == 0 || count > kMaxDescriptors) return false;

  ByteView rest = record.Clip(kDescriptorsOffset);
  for (size_t i = 0; i < count && !rest.empty(); ++i) {
    const size_t subject = byteAt(rest, 0) >> 4;
    if (subject > kLastPort && subject != kWholeCard) return false;
    const size_t textLength = subject == 0 ? 0 : rest.Clip(1, kMaxDescriptorText).Text().size();
    rest = rest.Clip(1 + textLength + 1);
  }
  return true;
}

void traceRecord(ByteView record) {
  constexpr size_t kBytesPerLine = 11;
  debugPrintf("Multi Record info Length = %x\n", static_cast<unsigned>(record.size()));
  size_t written = 0;
  for (const uint8_t byte : record) {
    debugPrintf("  %02x  ", byte);
    if (++written % kBytesPerLine == 0) debugPrintf("\n");
  }
  debugPrintf("\n");
}

}  // namespace

// Answers whether the subtype is a known one.
bool VxFruParser::ParseOemRecord(ByteView record) {
  if (!hasRecordHeader_) return Reject(FruParseStatus::NoRecordHeader);
  switch (static_cast<Subtype>(byteAt(record, kSubtypeOffset))) {
    case Subtype::Ports:
      debugPrintf("Parsing the MREC subtype 0x30\n");
      ParsePortRecord(record);
      return true;
    case Subtype::Addresses:
      debugPrintf("Parsing the MREC subtype 0x32\n");
      ParseAddressListRecord(record);
      return true;
    case Subtype::Reserved02:
    case Subtype::Reserved31:
      return true;
  }
  return false;
}

void VxFruParser::ParsePortRecord(ByteView record) {
  for (size_t i = 0; i < mezzanine_.ports.size(); ++i) {
    const size_t pair = kPairsOffset + 2 * i;
    mezzanine_.ports[i].present = byteAt(record, kPresenceOffset + i) != 0;
    mezzanine_.ports[i].pair =
        static_cast<uint16_t>(byteAt(record, pair + 1) << 8 | byteAt(record, pair));
  }
  if (hasValidDescriptors(record)) AssignPortIds(record.Clip(FindPortIdTable(record)));
}

// Goes from zero byte to zero byte. For a two-byte descriptor whose second byte is not 0 that
// differs from `hasValidDescriptors`; this is the walk that cards have been read with.
size_t VxFruParser::FindPortIdTable(ByteView record) {
  size_t position = kDescriptorsOffset;
  for (size_t left = byteAt(record, kDescriptorCountOffset); left > 0 && position < record.size();
       --left) {
    position += 1 + record.Clip(position + 1).Text().size();
  }
  return position + 1;
}

void VxFruParser::AssignPortIds(ByteView table) {
  auto& ports = mezzanine_.ports;
  const size_t width = byteAt(table, 0);
  ByteView rest = table.Clip(1);
  for (FruMezzaninePort& port : ports) {
    if (!port.present || port.pair == 0) continue;
    if (rest.empty() || rest.size() < width) break;
    port.id = FormatHexBytes(rest.Clip(0, width)).substr(0, kMaxIdLength);
    rest = rest.Clip(width);
  }
  // The second port of a dual-port chip may share the first one's identifier.
  for (const size_t second : {3, 1}) {
    if (ports[second].present && ports[second].id.empty()) ports[second].id = ports[second - 1].id;
  }
}

void VxFruParser::ParseAddressListRecord(ByteView record) {
  traceRecord(record);
  size_t position = kItemCountOffset + 1 + kItemSize * byteAt(record, kItemCountOffset);
  position += 1 + byteAt(record, position);  // A block with its length, not read.

  for (int list = 0; list < kAddressLists; ++list) {
    size_t left = byteAt(record, position++);
    if (left == 0) continue;
    mezzanine_.hasAddressList = true;
    for (const size_t width = byteAt(record, position++); left > 0; --left, position += width) {
      const auto address = record.Field(position, width);
      if (!address) return;
      mezzanine_.addresses.push_back(FormatHexBytes(*address));
    }
  }
}

std::string VxFruParser::FormatHexBytes(ByteView bytes) {
  std::string text;
  for (const uint8_t byte : bytes) text += (text.empty() ? "" : ":") + stringPrintf("%2.2x", byte);
  return text;
}

}  // namespace comprobe
