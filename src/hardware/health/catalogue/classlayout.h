#pragma once

#include <cstdint>
#include <initializer_list>

#include "hardware/health/eventlog/layout.h"

// The rows of the catalogue's tables. They describe the firmware's entries, gaps and overlaps
// included, and callers look properties up by these exact names. A name such as "struct:894" means
// nothing: it only keeps the structures of one record type apart.

namespace comprobe::catalogue {

struct RecordTypeLayout {
  uint32_t code;
  const char* name;

  /// Besides the four header properties. Offsets count from the start of the event-log request, in
  /// which the entry begins at 12 and its body at 40.
  std::initializer_list<PropertyLayout> properties;
};

struct ClassLayout {
  int32_t number;
  const char* name;
  std::initializer_list<RecordTypeLayout> recordTypes;
};

}  // namespace comprobe::catalogue
