#pragma once

#include <string>
#include <string_view>

#include "common/text/strings.h"
#include "common/xml/xmlobject.h"
#include "hardware/health/model/data.h"

// Health information for reports: the text of a "structure" element with a "property" for each item
// that could be read. A name is the English caption in camel case; captions are translated.

namespace comprobe {

std::string dvmGetResilientMemoryXml();

/// The settings of automatic server recovery (ASR), and the APIC mode. Each is the empty text when
/// the health driver is not available.
std::string dvmGetAsrXml();
std::string dvmGetApicXml();

/// Adds a property for each member of `data`.
void AddStructDataProperties(const StructData& data, XmlObject& element);

/// Lowers the first character, drops later blanks and raises the character after them: "APIC Mode"
/// becomes "aPICMode".
std::string ToCamelCase(std::string_view text);

constexpr char ToLowerAscii(char c) { return toLowerChar(c); }
constexpr char ToUpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace comprobe
