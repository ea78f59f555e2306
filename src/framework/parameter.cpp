#include "framework/parameter.h"

#include "common/persistence/archive.h"
#include "common/xml/vocabulary.h"

namespace comprobe {

Parameter::Parameter(std::string name, std::string caption, std::string description)
    : name_(std::move(name)), caption_(std::move(caption)), description_(std::move(description)) {}

void Parameter::Stream(ptstream& stream, bool out, int32_t /*version*/) {
  Archive archive(stream, out);
  archive.String(name_);
  archive.String(caption_);
  archive.String(description_);
}

XmlObject Parameter::ToXml() const {
  XmlObject element = XmlObject::Named(vocab::parameter);
  element.SetAttribute(vocab::name, name_);
  element.SetAttribute(vocab::caption, caption_);
  element.SetAttribute(vocab::description, description_);
  element.SetAttribute(vocab::type, TypeName());
  element.SetAttribute(vocab::defaultValue, DefaultValueText());
  return element;
}

void Parameter::SetInfo(std::string name, std::string caption, std::string description) {
  SetName(std::move(name));
  SetCaption(std::move(caption));
  SetDescription(std::move(description));
}

}  // namespace comprobe
