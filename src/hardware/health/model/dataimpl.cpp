#include "hardware/health/model/dataimpl.h"

#include "common/text/format.h"
#include "common/text/numbers.h"

namespace comprobe {

std::string IntegerDataImpl::ToString() const { return intToString(value_); }

std::string EnumDataImpl::ToString() const {
  const auto& type = dynamic_cast<const EnumMetaData&>(*GetType());
  return type.GetValueName(type.GetIndex(GetValue()));
}

std::string TimeStampDataImpl::ToString() const {
  // The line feed is part of the text that callers have always been given.
  return stringPrintf("%d/%02d/%02d %d:%02d\n", month_, day_, year_, hour_, minute_);
}

Enumeration<PropertyData*> StructDataImpl::GetProperties() const {
  return enumerateMap(properties_);
}

PropertyData* StructDataImpl::GetProperty(std::string_view name) const {
  return type_ != nullptr ? findOwned(properties_, type_->GetProperty(name)) : nullptr;
}

void StructDataImpl::AddProperty(const PropertyMetaData& property,
                                 std::unique_ptr<PropertyData> value) {
  properties_[&property] = std::move(value);
}

void StructDataImpl::CreateProperties(const StructMetaData& type) {
  for (const PropertyMetaData* property : type.GetProperties()) {
    const MetaData* valueType = property->GetType();
    AddProperty(*property,
                std::make_unique<PropertyDataImpl>(
                    valueType != nullptr ? valueType->CreateData() : nullptr, *property));
  }
}

std::unique_ptr<StructDataImpl> createStructData(const StructMetaData& type) {
  auto data = std::make_unique<StructDataImpl>(type);
  data->CreateProperties(type);
  return data;
}

}  // namespace comprobe
