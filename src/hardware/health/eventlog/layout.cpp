/*
 * Turns constant layout rows into property and structure objects. `buildStruct` passes each row to
 * `buildProperty`, which looks up the type in the library and lets overload resolution on its
 * static type pick the mapper for the bytes at the row's offset.
 */
#include "hardware/health/eventlog/layout.h"

#include "hardware/health/eventlog/builder.h"
#include "hardware/health/model/mapper.h"

namespace comprobe {
namespace {

std::unique_ptr<Mapper> mapperFor(const IntegerMetaData& type, uint32_t offset) {
  // The library stores the DoubleWord maximum as a signed -1. The cast makes it 4294967295 again,
  // which selects four bytes; compared as signed, it would pass the first test and select one.
  const auto maximum = static_cast<uint32_t>(type.GetMaximum());
  if (maximum <= UINT8_MAX) return std::make_unique<IntMapper<uint8_t>>(offset);
  if (maximum <= UINT16_MAX) return std::make_unique<IntMapper<uint16_t>>(offset);
  return std::make_unique<IntMapper<uint32_t>>(offset);
}

std::unique_ptr<Mapper> mapperFor(const EnumMetaData& /*type*/, uint32_t offset) {
  return std::make_unique<IntMapper<uint8_t>>(offset);
}

std::unique_ptr<Mapper> mapperFor(const StringMetaData& /*type*/, uint32_t offset) {
  return std::make_unique<StringMapper>(offset);
}

std::unique_ptr<Mapper> mapperFor(const TimeStampMetaData& /*type*/, uint32_t offset) {
  return std::make_unique<TimeStampMapper>(offset);
}

std::unique_ptr<Mapper> mapperFor(const StructMetaData& /*type*/, uint32_t offset) {
  return std::make_unique<StructMapper>(offset);
}

}  // namespace

std::unique_ptr<PropertyMetaDataImpl> buildProperty(const PropertyLayout& layout,
                                                    const QuillTypeLibrary& types) {
  return std::visit(
      [&](auto member) {
        const auto& type = *(types.*member);
        return CreatePropertyMetaData(layout.name, type, mapperFor(type, layout.offset));
      },
      layout.type);
}

std::unique_ptr<StructMetaDataImpl> buildStruct(const StructLayout& layout,
                                                const QuillTypeLibrary& types) {
  auto structure = CreateStructMetaData(layout.name);
  MetaDataBuilder builder(types);
  // The builder only borrows the structure, so `structure` keeps ownership and can be returned
  // after the properties are added.
  builder.SetStruct(*structure);
  for (const PropertyLayout& property : layout.properties) {
    builder.AddProperty(buildProperty(property, types));
  }
  return structure;
}

}  // namespace comprobe
