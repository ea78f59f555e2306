#include "hardware/mgmt/fru/fruparser.h"

#include <algorithm>
#include <numeric>

#include "common/debug/debuglog.h"

namespace comprobe {
namespace {

using enum FruSectionType;

constexpr uint8_t kFormatVersion = 1;
constexpr size_t kAreaLengthByte = 1;
constexpr int kMaxRecords = 5;

// Power supply, DC output, DC load, and the maker's own.
constexpr uint8_t kKnownRecordTypes[] = {0x00, 0x01, 0x02, 0xD0};

bool hasAcceptableSize(ByteView image) {
  return image.size() >= kFruHeaderSize && image.size() <= FRU_MAX_SIZE;
}

bool sumsToZero(ByteView bytes) {
  return std::accumulate(bytes.begin(), bytes.end(), 0) % 256 == 0;
}

}  // namespace

VxFruParser::LastArea VxFruParser::GetLastAreaOffset(ByteView header) {
  int largest = header.U8(static_cast<size_t>(InternalUse)).value_or(0);
  FruSectionType last = InternalUse;
  for (const FruSectionType type : {Chassis, Board, Product, MultiRecordHeader}) {
    // Signed on purpose: from 80h on, an area lies outside the image and does not count.
    const auto units = header.Read<int8_t>(static_cast<size_t>(type)).value_or(0);
    if (units > largest) {
      largest = static_cast<uint8_t>(units);
      last = type;
    }
  }
  const size_t offset = largest * kFruUnit;
  if (offset != 0 && offset <= FRU_MAX_SIZE) return {offset, last};
  status_ = FruParseStatus::InvalidAreaLength;
  return {0, last};
}

bool VxFruParser::CheckHeader(ByteView image) {
  return hasAcceptableSize(image) && AddSection(image.Clip(0, kFruHeaderSize), CommonHeader);
}

XmlObject VxFruParser::Parse(ByteView image, FruOutputMode mode) {
  if (!hasAcceptableSize(image)) {
    status_ = FruParseStatus::InvalidSize;
    return GetSizeErrorOutput();
  }
  if (!CheckHeader(image)) {
    debugPrintf("Failed to get a valid EEPROM header!\n");
    return GetHeaderErrorOutput(image);
  }

  for (const FruSectionType type : {InternalUse, Chassis, Board, Product}) ReadArea(image, type);
  size_t position = AreaOffset(MultiRecordHeader);
  for (int i = 0; position != 0 && i < kMaxRecords; ++i) {
    if (!ReadMultiRecord(image, position)) break;
  }
  return GetOutput(image, mode);
}

void VxFruParser::ReadArea(ByteView image, FruSectionType type) {
  const size_t offset = AreaOffset(type);
  if (offset == 0) return;

  // The internal-use area is a version byte and then free data, with no length or checksum.
  const size_t units = image.U8(offset + kAreaLengthByte).value_or(1);
  if (const auto area = image.Field(offset, type == InternalUse ? 1 : units * kFruUnit)) {
    AddSection(*area, type);
  } else {
    status_ = FruParseStatus::InvalidAreaLength;
  }
}

// Answers whether another record may follow, at the new position.
bool VxFruParser::ReadMultiRecord(ByteView image, size_t& position) {
  const auto header = image.Read<FruRecordHeader>(position);
  if (!header || header->length == 0) return false;
  if (std::ranges::count(kKnownRecordTypes, header->type) == 0) {
    return Reject(FruParseStatus::UnknownRecordType);
  }
  if (!AddSection(bytesOf(*header), MultiRecordHeader) || header->length > kFruMaxRecordLength) {
    return false;
  }

  const auto data = image.Field(position + sizeof(FruRecordHeader), header->length);
  if (!data) return Reject(FruParseStatus::InvalidAreaLength);
  AddSection(*data, MultiRecordData);
  position += sizeof(FruRecordHeader) + header->length;
  return (header->flags & FruRecordHeader::kEndOfList) == 0;
}

bool VxFruParser::AddSection(ByteView section, FruSectionType type) {
  if (type != InternalUse && type != MultiRecordData && !sumsToZero(section)) {
    return Reject(FruParseStatus::BadChecksum);
  }
  switch (type) {
    case CommonHeader:
      return AddCommonHeader(section);
    case InternalUse:
      return AddArea(section, FruParseStatus::InternalUseVersion, nullptr);
    case Chassis:
      return AddArea(section, FruParseStatus::ChassisVersion, &VxFruParser::ParseChassisArea);
    case Board:
      return AddArea(section, FruParseStatus::BoardVersion, &VxFruParser::ParseBoardArea);
    case Product:
      return AddArea(section, FruParseStatus::ProductVersion, &VxFruParser::ParseProductArea);
    case MultiRecordHeader:
      hasRecordHeader_ = true;
      AppendSection(section);
      return true;
    case MultiRecordData:
      AppendSection(section);
      ParseOemRecord(section);
      return true;
  }
  return Reject(FruParseStatus::InvalidSectionType);
}

bool VxFruParser::AddCommonHeader(ByteView section) {
  if (section.U8(0) != kFormatVersion) {
    debugPrintf("Invalid header\n");
    header_ = {};
    return Reject(FruParseStatus::InvalidHeader);
  }
  debugPrintf("Insider FRU HEADER\n");
  section.CopyTo(header_);
  fillCount_ = 0;
  AppendSection(section);
  return true;
}

bool VxFruParser::AddArea(ByteView area, FruParseStatus wrongVersion, AreaDecoder decode) {
  if (area.U8(0) != kFormatVersion) return Reject(wrongVersion);
  AppendSection(area);
  if (decode != nullptr) (this->*decode)(area);
  return true;
}

// Only sections that overlap can add up to more than an image. They are decoded all the same.
void VxFruParser::AppendSection(ByteView section) {
  if (fillCount_ + section.size() > FRU_MAX_SIZE) {
    status_ = FruParseStatus::ImageFull;
  } else {
    fillCount_ += section.size();
  }
}

bool VxFruParser::Reject(FruParseStatus status) {
  status_ = status;
  return false;
}

size_t VxFruParser::AreaOffset(FruSectionType type) const {
  return header_[static_cast<size_t>(type)] * kFruUnit;
}

}  // namespace comprobe
