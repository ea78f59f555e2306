#include "hardware/health/model/mapper.h"

#include <stdexcept>
#include <string>

#include "hardware/health/model/data.h"
#include "hardware/health/model/metadata.h"
#include "hardware/health/model/quilltime.h"

namespace comprobe {
namespace {

constexpr char kNotAnInteger[] = "Data not an IntegerProperty";
constexpr char kNotAString[] = "Data not a StringData";
constexpr char kNotATimeStamp[] = "Data not a TimeStampData";
constexpr char kNotAStruct[] = "Data not a StructData";

template <typename Kind, typename Value>
Kind& require(Value* value, const char* complaint) {
  auto* narrowed = dynamic_cast<Kind*>(value);
  if (narrowed == nullptr) throw std::runtime_error(complaint);
  return *narrowed;
}

void store(ByteView field, std::span<uint8_t> buffer, size_t start) {
  if (!ByteView(buffer).Has(start, field.size())) {
    throw std::out_of_range("Field does not fit in the buffer");
  }
  field.CopyTo(buffer.subspan(start));
}

const Mapper& mapperOf(const PropertyData& member) {
  return *dynamic_cast<const PropertyMetaDataInternal&>(*member.GetProperty()).GetMapper();
}

}  // namespace

template <typename Field>
void IntMapper<Field>::Write(std::span<uint8_t> buffer, const Data* value, size_t position) const {
  const auto& integer = require<const IntegerData>(value, kNotAnInteger);
  const auto field = static_cast<Field>(integer.GetValue());
  store(bytesOf(field), buffer, FieldStart(position));
}

template <typename Field>
void IntMapper<Field>::Read(ByteView buffer, Data* value, size_t position) const {
  auto& integer = require<IntegerData>(value, kNotAnInteger);
  integer.SetValue(static_cast<int32_t>(buffer.Read<Field>(FieldStart(position)).value_or(0)));
}

template class IntMapper<uint8_t>;
template class IntMapper<uint16_t>;
template class IntMapper<uint32_t>;

void StringMapper::Write(std::span<uint8_t> buffer, const Data* value, size_t position) const {
  const std::string field = require<const StringData>(value, kNotAString).ToString() + '\0';
  store(ByteView::OfText(field), buffer, FieldStart(position));
}

void StringMapper::Read(ByteView buffer, Data* value, size_t position) const {
  auto& text = require<StringData>(value, kNotAString);
  text.SetValue(std::string(buffer.Clip(FieldStart(position)).Text()));
}

void TimeStampMapper::Write(std::span<uint8_t> buffer, const Data* value, size_t position) const {
  const auto& time = require<const TimeStampData>(value, kNotATimeStamp);
  const QuillTime field = toQuillTime({.year = time.GetYear(),
                                       .month = time.GetMonth(),
                                       .day = time.GetDay(),
                                       .hour = time.GetHour(),
                                       .minute = time.GetMinute()});
  store(bytesOf(field), buffer, FieldStart(position));
}

void TimeStampMapper::Read(ByteView buffer, Data* value, size_t position) const {
  auto& time = require<TimeStampData>(value, kNotATimeStamp);
  const auto field = buffer.Read<QuillTime>(FieldStart(position)).value_or(QuillTime{});
  time.SetYear(fullYearOf(field));
  time.SetMonth(field.month);
  time.SetDay(field.day);
  time.SetHour(field.hour);
  time.SetMinute(field.minute);
}

void StructMapper::Write(std::span<uint8_t> buffer, const Data* value, size_t position) const {
  for (const PropertyData* member : require<const StructData>(value, kNotAStruct).GetProperties()) {
    mapperOf(*member).Write(buffer, member->GetValue(), FieldStart(position));
  }
}

void StructMapper::Read(ByteView buffer, Data* value, size_t position) const {
  for (const PropertyData* member : require<StructData>(value, kNotAStruct).GetProperties()) {
    mapperOf(*member).Read(buffer, member->GetValue(), FieldStart(position));
  }
}

void decodeStruct(ByteView buffer, StructData& target) { StructMapper(0).Read(buffer, &target, 0); }

}  // namespace comprobe
