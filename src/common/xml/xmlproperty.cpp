/*
 * Keeps properties as child elements with a name, a caption and a value, and reads a value back by
 * name. Both ways of adding end in one routine, which builds the child whole before it joins the
 * tree. Adding does not look for a property of the same name, so duplicates stand side by side.
 */
#include "common/text/numbers.h"
#include "common/text/strings.h"
#include "common/xml/vocabulary.h"
#include "common/xml/xmlobject.h"

namespace comprobe {

void XmlObject::AddProperty(std::string_view name, std::string_view caption, std::string_view value,
                            PropertyKind kind) {
  XmlObject property = Named(vocab::property);
  property.SetAttribute(vocab::name, name);
  property.SetAttribute(vocab::caption, caption);
  property.SetAttribute(vocab::value, value);
  property.MarkPropertyKind(kind);
  AddChild(std::move(property));
}

void XmlObject::AddProperty(std::string_view name, std::string_view caption, float value,
                            PropertyKind kind) {
  AddProperty(name, caption, realToString(value), kind);
}

// Sets at most one mark, and none for a kind not tested here. Marks set earlier stay.
void XmlObject::MarkPropertyKind(PropertyKind kind) {
  if (kind == PropertyKind::Logical) SetAttribute(vocab::logical, "1");
  if (kind == PropertyKind::TechDetail) SetAttribute(vocab::techDetail, "1");
  if (kind == PropertyKind::HexData) SetAttribute(vocab::hexData, "1");
}

std::string XmlObject::GetPropertyValue(std::string_view name) const {
  for (const XmlObject* property : GetChildren(vocab::property)) {
    if (!equalsNoCase(property->GetAttribute(vocab::name), name)) continue;
    // An empty value does not end the search: of two properties of that name holding "" and "5",
    // the answer is "5".
    if (std::string value = property->GetAttribute(vocab::value); !value.empty()) return value;
  }
  return {};
}

XmlObject XmlObject::MakeTextItem(std::string_view name, std::string_view caption,
                                  std::string_view description) {
  XmlObject item = Named(vocab::TextItem);
  item.SetAttribute(vocab::name, name);
  item.SetAttribute(vocab::caption, caption);
  item.SetAttribute(vocab::description, description);
  return item;
}

}  // namespace comprobe
