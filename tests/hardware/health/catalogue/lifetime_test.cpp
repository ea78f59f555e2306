#include <gtest/gtest.h>

#include <memory>

#include "hardware/health/catalogue/catalogue.h"
#include "hardware/health/model/dataimpl.h"

namespace comprobe::test {
namespace {

// Deleting them must not touch the types. Only AddressSanitizer sees it when they do.
TEST(CatalogueLifetime, RecordTypesAndValuesMayBeDeletedAfterTheirTypes) {
  auto types = std::make_unique<QuillTypeLibrary>();
  Catalogue catalogue = buildCatalogue(*types);
  const auto data = createStructData(*catalogue.classes.front()->GetRecordType(1)->GetBody());
  types.reset();
  catalogue = {};
}

}  // namespace
}  // namespace comprobe::test
