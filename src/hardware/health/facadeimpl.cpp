// The facade's life, its types and its record catalogue.

#include "hardware/health/facadeimpl.h"

#include <utility>

#include "common/memory/owner.h"
#include "hardware/health/catalogue/catalogue.h"

namespace comprobe {

HealthDriverFacadeImpl::HealthDriverFacadeImpl() { setTheQuillTypeLibrary(&types_); }

HealthDriverFacadeImpl::~HealthDriverFacadeImpl() {
  if (theQuillTypeLibrary() == &types_) setTheQuillTypeLibrary(nullptr);
}

uint32_t HealthDriverFacadeImpl::GetTypeCount() {
  return static_cast<uint32_t>(types_.ownedTypes.size());
}

Enumeration<MetaData*> HealthDriverFacadeImpl::GetTypes() {
  return enumerateList(types_.ownedTypes);
}

uint32_t HealthDriverFacadeImpl::GetClassCount() {
  buildRecordTypes();
  return static_cast<uint32_t>(classes_.size());
}

Enumeration<QuillClass*> HealthDriverFacadeImpl::GetClasses() {
  buildRecordTypes();
  return enumerateMap(classes_);
}

QuillClass* HealthDriverFacadeImpl::GetClass(int32_t number) { return findOwned(classes_, number); }

uint32_t HealthDriverFacadeImpl::AddClasses(std::vector<std::unique_ptr<QuillClass>> classes) {
  for (std::unique_ptr<QuillClass>& quillClass : classes) AddClass(std::move(quillClass));
  return static_cast<uint32_t>(classes.size());
}

void HealthDriverFacadeImpl::AddClass(std::unique_ptr<QuillClass> quillClass) {
  const int32_t number = quillClass->GetNumber();
  classes_[number] = std::move(quillClass);
}

void HealthDriverFacadeImpl::buildRecordTypes() {
  if (defaultRecordType_ != nullptr) return;
  Catalogue catalogue = buildCatalogue(types_);

  ScopeExit dropPartOfCatalogue([this] { classes_.clear(); });
  AddClasses(std::move(catalogue.classes));
  dropPartOfCatalogue.Dismiss();

  defaultClass_ = std::move(catalogue.defaultClass);
  defaultRecordType_ = catalogue.defaultRecordType;
}

const QuillRecordType* HealthDriverFacadeImpl::FindRecordType(int32_t classNumber, uint32_t code) {
  buildRecordTypes();
  const QuillClass* quillClass = GetClass(classNumber);
  return quillClass != nullptr ? quillClass->GetRecordType(code) : nullptr;
}

}  // namespace comprobe
