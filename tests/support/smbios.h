#pragma once

#include <string>

#include "common/xml/xmlobject.h"
#include "hardware/smbios/walk.h"
#include "sim/smbiostable.h"

namespace comprobe::test {

using sim::SmbiosRecord;

/// The tree of a table as its readers get it: decoded, written as text and parsed again.
inline XmlObject decodeTable(ByteView table, SmbiosVersion version = {2, 7}) {
  SetSmbiosVersion(version.major, version.minor);
  XmlObject root = XmlObject::Named("structure");
  WalkSmbiosTable(table, root);
  return XmlObject(root.ToString());
}

/// The element of one structure; an empty one when the structure leaves no trace.
inline XmlObject decode(const SmbiosRecord& record, SmbiosVersion version = {2, 7}) {
  const XmlObject root = decodeTable(record.bytes(), version);
  return root.children().empty() ? XmlObject() : root.children().back();
}

/// A property's value, and then its raw form in brackets if it has one: "Tower [7]".
inline std::string shownValue(const XmlObject& property) {
  const std::string raw = property.GetAttribute("raw");
  return property.GetAttribute("value") + (raw == "Not available" ? "" : " [" + raw + "]");
}

/// The same for the first property of that name, or "(absent)".
inline std::string shownValue(const XmlObject& element, const std::string& name) {
  const XmlObject* property = element.FindFirst("property[@name='" + name + "']");
  return property != nullptr ? shownValue(*property) : "(absent)";
}

/// An element as text: the line "name (caption)", then a line "name (caption): value [raw]" for
/// each property.
inline std::string outline(const XmlObject& element) {
  const auto title = [](const XmlObject& item) {
    return item.GetAttribute("name") + " (" + item.GetAttribute("caption") + ")";
  };
  std::string text = title(element) + "\n";
  for (const XmlObject* property : element.GetChildren("property")) {
    text += title(*property) + ": " + shownValue(*property) + "\n";
  }
  return text;
}

}  // namespace comprobe::test
