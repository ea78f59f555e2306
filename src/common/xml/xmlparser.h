#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/xml/xmlobject.h"

namespace comprobe {

/// `XmlObject::Parse` over a text that ends where the view does, whatever bytes it holds. `level`
/// is the depth that the element will have in its tree. Answers how much of `text` the element
/// took, or nothing when the text holds none.
std::optional<size_t> parseXmlElement(XmlObject& element, std::string_view text, int32_t level,
                                      bool lenientNames, bool skim);

}  // namespace comprobe
