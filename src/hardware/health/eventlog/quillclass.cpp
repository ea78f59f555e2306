/*
 * Implements the record classes as a map from code to owned record type, so lookup and enumeration
 * both follow the code.
 */
#include "hardware/health/eventlog/quillclass.h"

#include <utility>

namespace comprobe {

QuillRecordTypeImpl::QuillRecordTypeImpl(uint32_t code, std::unique_ptr<StructMetaData> body)
    : code_(code), body_(std::move(body)) {}

QuillClassImpl::QuillClassImpl(int32_t number, std::string name)
    : number_(number), name_(std::move(name)) {}

uint32_t QuillClassImpl::GetRecordTypeCount() const {
  return static_cast<uint32_t>(recordTypes_.size());
}

Enumeration<QuillRecordType*> QuillClassImpl::GetRecordTypes() const {
  return enumerateMap(recordTypes_);
}

QuillRecordType* QuillClassImpl::GetRecordType(uint32_t code) const {
  return findOwned(recordTypes_, code);
}

void QuillClassImpl::AddRecordType(std::unique_ptr<QuillRecordTypeImpl> recordType) {
  // Must precede the move, which leaves `recordType` null. The record type keeps this object's
  // address, so the class has to stay where it is.
  recordType->SetClass(this);
  const uint32_t code = recordType->GetCode();
  recordTypes_[code] = std::move(recordType);
}

}  // namespace comprobe
