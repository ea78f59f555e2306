#include "hardware/mgmt/fru/fruparser.h"

namespace comprobe {
namespace {

// A field is a type/length byte and up to 63 bytes of data.
enum class FieldType { Binary, BcdPlus, PackedAscii, Text };
constexpr int kTypeShift = 6;
constexpr uint8_t kLengthMask = 0x3F;
constexpr uint8_t kEndOfFields = 0xC1;

constexpr size_t kChassisTextLength = 23;
constexpr size_t kTextLength = 64;

std::string decodeBcdPlus(ByteView data) {
  constexpr std::string_view kCharacters = "0123456789 -.  B";
  std::string text;
  for (const uint8_t byte : data) {
    text += kCharacters[byte >> 4];
    text += kCharacters[byte & 0x0F];
  }
  return text;
}

std::string decodePackedAscii(ByteView data) {
  constexpr int kWidth = 6;
  std::string text;
  uint32_t bits = 0;
  int count = 0;
  for (const uint8_t byte : data) {
    bits |= uint32_t{byte} << count;
    for (count += 8; count >= kWidth; count -= kWidth, bits >>= kWidth) {
      text += static_cast<char>(' ' + bits % (1 << kWidth));
    }
  }
  return text;
}

// The assembly part number, when a board's custom field holds it behind one of the maker's markers.
std::optional<std::string> decodeAssemblyNumber(ByteView field) {
  constexpr uint8_t kBcdMarker = 0xD3, kOtherBcdMarker = 0xD5, kTextMarker = 0xD7;
  constexpr size_t kMarker = 1, kNumber = 2, kBcdSize = 5, kTextSize = 10;

  const uint8_t marker = field.U8(kMarker).value_or(0);
  if (marker == kBcdMarker || marker == kOtherBcdMarker) {
    if (const auto number = field.Field(kNumber, kBcdSize)) return decodeBcdPlus(*number);
  } else if (marker == kTextMarker) {
    if (const auto number = field.Field(kNumber, kTextSize)) return std::string(number->Text());
  }
  return std::nullopt;
}

}  // namespace

/// Steps through an area's fields. The walk ends at a field that runs past the area.
class VxFruParser::FieldWalk {
 public:
  FieldWalk(ByteView area, size_t firstField, size_t maxLength)
      : rest_(area.Clip(firstField)), maxLength_(maxLength) {}

  bool AtEndMarker() const { return rest_.U8(0) == kEndOfFields; }

  std::optional<ByteView> Next() {
    const auto field = rest_.Field(0, 1 + (rest_.U8(0).value_or(0) & kLengthMask));
    rest_ = field ? rest_.Clip(field->size()) : ByteView();
    return field;
  }

  /// False, with `text` unchanged, when there is no next field or it cannot be decoded.
  bool Read(std::string& text) {
    const auto field = Next();
    const auto decoded = field ? DecodeField(*field, maxLength_) : std::nullopt;
    if (decoded) text = *decoded;
    return decoded.has_value();
  }

 private:
  ByteView rest_;
  size_t maxLength_;
};

std::optional<std::string> VxFruParser::DecodeField(ByteView field, size_t maxLength) {
  const ByteView data = field.Clip(1);
  if (data.empty()) return "";
  switch (static_cast<FieldType>(field.U8(0).value_or(0) >> kTypeShift)) {
    case FieldType::BcdPlus:
      return decodeBcdPlus(data).substr(0, maxLength);
    case FieldType::PackedAscii:
      return decodePackedAscii(data).substr(0, maxLength);
    case FieldType::Text:
      // One byte a character, whatever the area's language code says.
      return std::string(data.Text().substr(0, maxLength));
    default:
      return std::nullopt;
  }
}

void VxFruParser::ParseChassisArea(ByteView area) {
  constexpr size_t kFirstField = 3;
  chassis_ = {};
  FieldWalk fields(area, kFirstField, kChassisTextLength);
  if (fields.Read(chassis_.partNumber)) fields.Read(chassis_.serialNumber);
}

void VxFruParser::ParseBoardArea(ByteView area) {
  constexpr size_t kFirstField = 6;
  board_ = {};
  FieldWalk fields(area, kFirstField, kTextLength);
  fields.Read(board_.manufacturer);
  for (std::string* text :
       {&board_.productName, &board_.serialNumber, &board_.partNumber, &board_.fruFileId}) {
    if (!fields.Read(*text)) return;
  }
  while (!fields.AtEndMarker()) {
    const auto field = fields.Next();
    if (!field) return;
    if (const auto number = decodeAssemblyNumber(*field)) board_.oemAssemblyPartNumber = *number;
  }
}

void VxFruParser::ParseProductArea(ByteView area) {
  constexpr size_t kFirstField = 3;
  product_ = {.checksum = area.U8(area.size() - 1).value_or(0)};
  FieldWalk fields(area, kFirstField, kTextLength);
  for (std::string* text : {&product_.manufacturer, &product_.productName, &product_.partNumber,
                            &product_.version, &product_.serialNumber, &product_.assetTag}) {
    fields.Read(*text);
  }
}

}  // namespace comprobe
