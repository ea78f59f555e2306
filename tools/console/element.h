#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace console {

/// An element of a reply or an event. This reads what the library writes and is no general XML
/// parser; a real front end would use its own.
struct Element {
  /// An element without a name when `xml` holds none.
  static Element Parse(std::string_view xml);

  /// An attribute's value, or the empty text.
  std::string operator[](const std::string& attribute) const;

  /// The first child of that name, or an empty element.
  Element Child(std::string_view childName) const;

  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;  ///< Without the blanks around it.
  std::vector<Element> children;
};

}  // namespace console
