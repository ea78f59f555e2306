#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/bytes/byteview.h"
#include "hardware/health/model/dataimpl.h"
#include "hardware/health/model/mapper.h"

namespace comprobe::test {

using Texts = std::map<std::string, std::string>;

/// The text of every member by its name; those of a nested structure as "outer/inner".
inline Texts textsOf(const StructData& data, const std::string& prefix = "") {
  Texts texts;
  for (const PropertyData* member : data.GetProperties()) {
    const std::string name = prefix + member->GetProperty()->GetName();
    if (const auto* nested = dynamic_cast<const StructData*>(member->GetValue())) {
      texts.merge(textsOf(*nested, name + "/"));
    } else {
      texts[name] = member->GetValue()->ToString();
    }
  }
  return texts;
}

inline Texts decode(const StructMetaData& type, ByteView bytes) {
  const auto data = createStructData(type);
  decodeStruct(bytes, *data);
  return textsOf(*data);
}

template <typename T>
std::vector<std::string> namesOf(Enumeration<T> walk) {
  std::vector<std::string> names;
  for (const auto* element : walk) names.push_back(element->GetName());
  return names;
}

}  // namespace comprobe::test
