#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes/byteview.h"
#include "common/xml/xmlobject.h"

// The identification memory of a field-replaceable unit, as the IPMI Platform Management FRU
// Information Storage Definition 1.0 lays it out.

namespace comprobe {

inline constexpr size_t FRU_MAX_SIZE = 1024;
inline constexpr size_t kFruHeaderSize = 8;

/// Area offsets and lengths count in units of this many bytes.
inline constexpr size_t kFruUnit = 8;
inline constexpr size_t kFruMaxRecordLength = 250;

struct FruRecordHeader {
  static constexpr uint8_t kEndOfList = 0x80;

  uint8_t type;
  uint8_t flags;
  uint8_t length;
  uint8_t dataChecksum;
  uint8_t headerChecksum;
};
static_assert(sizeof(FruRecordHeader) == 5);

/// `InternalUse` to `MultiRecordHeader` are also the header bytes that hold these areas' offsets.
enum class FruSectionType : uint8_t {
  CommonHeader,
  InternalUse,
  Chassis,
  Board,
  Product,
  MultiRecordHeader,
  MultiRecordData,
};

enum class FruParseStatus : uint32_t {
  Ok,
  InvalidSize,
  InvalidHeader,
  InvalidSectionType,
  InternalUseVersion,
  ChassisVersion,
  BoardVersion,
  ProductVersion,
  UnknownRecordType,
  UnknownRecordSubtype,
  NoRecordHeader,
  ImageFull,
  BadChecksum,
  InvalidAreaLength,
  UnknownError,
};

/// The whole device element, or only one area's properties. Any other value counts as `Full`.
enum class FruOutputMode : int32_t { Full, InternalUse, Chassis, Board, Product, MultiRecord };

struct FruChassisInfo {
  std::string partNumber;
  std::string serialNumber;
};

struct FruBoardInfo {
  std::string manufacturer;
  std::string productName;
  std::string serialNumber;
  std::string oemAssemblyPartNumber;
  std::string partNumber;
  std::string fruFileId;
};

struct FruProductInfo {
  uint8_t checksum = 0;
  std::string manufacturer;
  std::string productName;
  std::string partNumber;
  std::string version;
  std::string serialNumber;
  std::string assetTag;
};

struct FruMezzaninePort {
  bool present = false;
  uint16_t pair = 0;  ///< A port whose two bytes are both 0 has no identifier of its own.
  std::string id;
};

struct FruMezzanineInfo {
  std::array<FruMezzaninePort, 8> ports;
  bool hasAddressList = false;
  std::vector<std::string> addresses;
};

/// Turns one FRU image into named properties. Bad data never raises: the last failure stays in the
/// status, and whatever else is sound is still decoded. Use a new parser for each image.
class VxFruParser {
 public:
  struct LastArea {
    size_t offset;  ///< In bytes; 0 when the header names no usable area.
    FruSectionType type;
  };

  virtual ~VxFruParser() = default;

  void SetName(std::string_view name) { name_ = name; }
  FruParseStatus status() const { return status_; }

  /// The area that starts last by the common header, which tells a reader how far to read.
  LastArea GetLastAreaOffset(ByteView header);

  /// Whether an image of an acceptable size starts with a valid common header.
  bool CheckHeader(ByteView image);

  /// The FruData tree. Its nameless elements write no tags, so read it back from its text.
  XmlObject Parse(ByteView image, FruOutputMode mode);

 private:
  using AreaDecoder = void (VxFruParser::*)(ByteView area);

  // fruparser.cpp: the sections of an image.
  void ReadArea(ByteView image, FruSectionType type);
  bool ReadMultiRecord(ByteView image, size_t& position);
  bool AddSection(ByteView section, FruSectionType type);
  bool AddCommonHeader(ByteView section);
  bool AddArea(ByteView area, FruParseStatus wrongVersion, AreaDecoder decode);
  void AppendSection(ByteView section);
  bool Reject(FruParseStatus status);
  size_t AreaOffset(FruSectionType type) const;

  // areas.cpp: the fields of the info areas.
  class FieldWalk;
  static std::optional<std::string> DecodeField(ByteView field, size_t maxLength);
  void ParseChassisArea(ByteView area);
  void ParseBoardArea(ByteView area);
  void ParseProductArea(ByteView area);

  // oemrecords.cpp: the multi-records of mezzanine cards.
  bool ParseOemRecord(ByteView record);
  void ParsePortRecord(ByteView record);
  static size_t FindPortIdTable(ByteView record);
  void AssignPortIds(ByteView table);
  void ParseAddressListRecord(ByteView record);
  static std::string FormatHexBytes(ByteView bytes);

  // fruoutput.cpp: the output.
  static XmlObject GetSizeErrorOutput();
  XmlObject GetHeaderErrorOutput(ByteView image) const;
  XmlObject GetOutput(ByteView image, FruOutputMode mode) const;
  XmlObject GetNamedProperties(FruOutputMode mode) const;
  XmlObject GetMezzanineDevice() const;
  XmlObject GetRawDump(ByteView image) const;

  FruParseStatus status_ = FruParseStatus::Ok;
  std::string name_;
  std::array<uint8_t, kFruHeaderSize> header_{};
  FruChassisInfo chassis_;
  FruBoardInfo board_;
  FruProductInfo product_;
  FruMezzanineInfo mezzanine_;
  bool hasRecordHeader_ = false;
  size_t fillCount_ = 0;  ///< The bytes of all accepted sections.
};

}  // namespace comprobe
