#include "hardware/health/model/metadataimpl.h"

#include <algorithm>
#include <utility>

#include "hardware/health/model/dataimpl.h"

namespace comprobe {

std::unique_ptr<Data> MetaData::CreateData() const { return nullptr; }

IntegerMetaDataImpl::IntegerMetaDataImpl(std::string name, int32_t minimum, int32_t maximum)
    : name_(std::move(name)), minimum_(minimum), maximum_(maximum) {}

std::unique_ptr<Data> IntegerMetaDataImpl::CreateData() const {
  return std::make_unique<IntegerDataImpl>(*this);
}

EnumMetaDataImpl::EnumMetaDataImpl(std::string name, std::vector<EnumValue> values)
    : name_(std::move(name)), values_(std::move(values)) {}

uint32_t EnumMetaDataImpl::GetCount() const { return static_cast<uint32_t>(values_.size()); }

std::string EnumMetaDataImpl::GetValueName(uint32_t index) const {
  return index < values_.size() ? values_[index].name : "ParseError";
}

int32_t EnumMetaDataImpl::GetValue(uint32_t index) const {
  return index < values_.size() ? values_[index].value : 0;
}

uint32_t EnumMetaDataImpl::GetIndex(int32_t value) const {
  const auto found = std::ranges::find(values_, value, &EnumValue::value);
  return found != values_.end() ? static_cast<uint32_t>(found - values_.begin()) : kNoIndex;
}

std::unique_ptr<Data> EnumMetaDataImpl::CreateData() const {
  return std::make_unique<EnumDataImpl>(*this);
}

std::unique_ptr<Data> StringMetaDataImpl::CreateData() const {
  return std::make_unique<StringDataImpl>(*this);
}

std::unique_ptr<Data> TimeStampMetaDataImpl::CreateData() const {
  return std::make_unique<TimeStampDataImpl>(*this);
}

StructMetaDataImpl::StructMetaDataImpl(std::string name) : name_(std::move(name)) {}

std::unique_ptr<Data> StructMetaDataImpl::CreateData() const { return createStructData(*this); }

uint32_t StructMetaDataImpl::GetPropertyCount() const {
  return static_cast<uint32_t>(properties_.size());
}

Enumeration<PropertyMetaData*> StructMetaDataImpl::GetProperties() const {
  return enumerateMap(properties_);
}

PropertyMetaData* StructMetaDataImpl::GetProperty(std::string_view name) const {
  return findOwned(properties_, name);
}

void StructMetaDataImpl::AddProperty(std::unique_ptr<PropertyMetaDataInternal> property) {
  std::string name = property->GetName();
  properties_[std::move(name)] = std::move(property);
}

PropertyMetaDataImpl::PropertyMetaDataImpl(std::string name, const MetaData& type,
                                           std::unique_ptr<Mapper> mapper)
    : type_(&type), name_(std::move(name)), mapper_(std::move(mapper)) {}

}  // namespace comprobe
