#pragma once

#include <memory>
#include <vector>

#include "hardware/health/eventlog/quillclass.h"
#include "hardware/health/eventlog/typelibrary.h"

namespace comprobe {

/// Every class and record type of the event log.
struct Catalogue {
  /// In ascending order of their numbers.
  std::vector<std::unique_ptr<QuillClass>> classes;

  /// Class 0 "Unknown", which is not among `classes`, and its one record type. That is for entries
  /// of any other class or code, and shows their numbers as "Class" and "Code".
  std::unique_ptr<QuillClass> defaultClass;
  const QuillRecordType* defaultRecordType = nullptr;
};

/// Builds all of the catalogue or, when memory is short, raises `std::bad_alloc` and leaves nothing
/// behind. It must not be used once `types` is gone, but may still be deleted.
Catalogue buildCatalogue(const QuillTypeLibrary& types);

}  // namespace comprobe
