#include "hardware/health/eventlog/builder.h"

#include <stdexcept>
#include <utility>

namespace comprobe {

std::unique_ptr<QuillClassImpl> CreateQuillClass(std::string name, int32_t number) {
  return std::make_unique<QuillClassImpl>(number, std::move(name));
}

std::unique_ptr<QuillRecordTypeImpl> CreateQuillRecordType(std::string name, uint32_t code) {
  return std::make_unique<QuillRecordTypeImpl>(code, CreateStructMetaData(std::move(name)));
}

std::unique_ptr<StructMetaDataImpl> CreateStructMetaData(std::string name) {
  return std::make_unique<StructMetaDataImpl>(std::move(name));
}

std::unique_ptr<PropertyMetaDataImpl> CreatePropertyMetaData(std::string name, const MetaData& type,
                                                             std::unique_ptr<Mapper> mapper) {
  return std::make_unique<PropertyMetaDataImpl>(std::move(name), type, std::move(mapper));
}

MetaDataBuilder& MetaDataBuilder::AddClass(std::unique_ptr<QuillClassImpl> quillClass) {
  QuillClassImpl* added = quillClass.get();
  classes_.push_back(std::move(quillClass));
  class_ = added;
  return *this;
}

MetaDataBuilder& MetaDataBuilder::AddRecordType(std::unique_ptr<QuillRecordTypeImpl> recordType) {
  const QuillRecordType* added = recordType.get();
  auto& body = dynamic_cast<StructMetaDataImpl&>(*added->GetBody());
  for (const auto* header : {types_.severityProperty.get(), types_.countProperty.get(),
                             types_.initialUpdateProperty.get(), types_.lastUpdateProperty.get()}) {
    body.AddProperty(std::make_unique<DeletableProxy>(*header));
  }
  if (class_ != nullptr) {
    class_->AddRecordType(std::move(recordType));
  } else {
    classlessRecordTypes_.push_back(std::move(recordType));
  }
  recordType_ = added;
  return SetStruct(body);
}

MetaDataBuilder& MetaDataBuilder::SetStruct(StructMetaDataImpl& structure) {
  structure_ = &structure;
  return *this;
}

MetaDataBuilder& MetaDataBuilder::AddProperty(std::unique_ptr<PropertyMetaDataInternal> property) {
  if (structure_ == nullptr) throw std::logic_error("No structure to add the property to");
  structure_->AddProperty(std::move(property));
  return *this;
}

std::vector<std::unique_ptr<QuillClass>> MetaDataBuilder::TakeClasses() {
  ForgetCurrent();
  return std::exchange(classes_, {});
}

std::vector<std::unique_ptr<QuillRecordType>> MetaDataBuilder::TakeClasslessRecordTypes() {
  ForgetCurrent();
  return std::exchange(classlessRecordTypes_, {});
}

void MetaDataBuilder::ForgetCurrent() {
  class_ = nullptr;
  recordType_ = nullptr;
  structure_ = nullptr;
}

}  // namespace comprobe
