#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hardware/health/eventlog/quillclass.h"
#include "hardware/health/eventlog/typelibrary.h"
#include "hardware/health/model/mapper.h"
#include "hardware/health/model/metadataimpl.h"

namespace comprobe {

/// A class without record types.
std::unique_ptr<QuillClassImpl> CreateQuillClass(std::string name, int32_t number);

/// A record type with an empty body of that name.
std::unique_ptr<QuillRecordTypeImpl> CreateQuillRecordType(std::string name, uint32_t code);

std::unique_ptr<StructMetaDataImpl> CreateStructMetaData(std::string name);
std::unique_ptr<PropertyMetaDataImpl> CreatePropertyMetaData(std::string name, const MetaData& type,
                                                             std::unique_ptr<Mapper> mapper);

/// Assembles classes, record types and structures: each thing goes into the container that was
/// named last. What has not been taken from it is deleted with it, so a build that an exception
/// ends leaves nothing behind.
class MetaDataBuilder {
 public:
  explicit MetaDataBuilder(const QuillTypeLibrary& types) : types_(types) {}

  MetaDataBuilder& AddClass(std::unique_ptr<QuillClassImpl> quillClass);

  /// Lists the library's four header properties in the body, which must be a `StructMetaDataImpl`,
  /// adds the record type to the current class if there is one, and makes the body current.
  MetaDataBuilder& AddRecordType(std::unique_ptr<QuillRecordTypeImpl> recordType);

  /// Makes a structure current that belongs to no record type. It stays the caller's.
  MetaDataBuilder& SetStruct(StructMetaDataImpl& structure);

  /// Adds to the current structure. Raises `std::logic_error` when there is none.
  MetaDataBuilder& AddProperty(std::unique_ptr<PropertyMetaDataInternal> property);

  /// The record type that was added last, or null.
  const QuillRecordType* recordType() const { return recordType_; }

  /// Hand over the classes, or the record types that came before any class, in the order in which
  /// they were added. Nothing is current afterwards.
  std::vector<std::unique_ptr<QuillClass>> TakeClasses();
  std::vector<std::unique_ptr<QuillRecordType>> TakeClasslessRecordTypes();

 private:
  void ForgetCurrent();

  const QuillTypeLibrary& types_;
  std::vector<std::unique_ptr<QuillClass>> classes_;
  std::vector<std::unique_ptr<QuillRecordType>> classlessRecordTypes_;
  QuillClassImpl* class_ = nullptr;
  const QuillRecordType* recordType_ = nullptr;
  StructMetaDataImpl* structure_ = nullptr;
};

}  // namespace comprobe
