#include <ostream>

#include "common/text/strings.h"
#include "common/xml/characters.h"
#include "common/xml/vocabulary.h"
#include "common/xml/xmlobject.h"

namespace comprobe {
namespace {

void appendAttributes(std::string& out, const XmlObject::Attributes& attributes) {
  for (const XmlAttribute& attribute : attributes) {
    out += ' ';
    attribute.AppendTo(out);
  }
}

// About what the element's text takes before entities, so that the text is sized once.
size_t plainSizeOf(const XmlObject& element) {
  constexpr size_t kTagMarks = sizeof("<></>\n") - 1, kAttributeMarks = sizeof(" =\"\"") - 1;
  size_t size = 2 * (element.depth() + element.name().size()) + kTagMarks + element.text().size();
  for (const XmlAttribute& attribute : element.attributes()) {
    size += attribute.name().size() + attribute.value().size() + kAttributeMarks;
  }
  for (const XmlObject& child : element.children()) size += plainSizeOf(child);
  return size;
}

}  // namespace

std::string XmlObject::ToString() const {
  std::string text;
  text.reserve(plainSizeOf(*this));
  AppendTo(text);
  return text;
}

std::ostream& XmlObject::Write(std::ostream& stream) const {
  return stream << ToString() << std::flush;
}

void XmlObject::AppendDeclaration(std::string& out) const {
  Attributes& declaration = prolog_->declaration;
  if (declaration.front().name() != vocab::version) {
    const std::string version = GetDeclarationAttribute(vocab::version, "1.0");
    std::erase_if(declaration, [](const XmlAttribute& attribute) {
      return equalsNoCase(attribute.name(), vocab::version);
    });
    declaration.emplace(declaration.begin(), vocab::version, version);
  }
  out += "<?xml";
  appendAttributes(out, declaration);
  out += "?>\n";
}

void XmlObject::AppendTo(std::string& out) const {
  constexpr size_t kIndentWidth = 2;
  const auto indented = [&]() -> std::string& { return out.append(kIndentWidth * depth_, ' '); };
  const bool hasTags = !name_.empty();

  if (parent_ == nullptr && !declarationAttributes().empty()) AppendDeclaration(out);
  for (const std::string& line : instructionLines()) {
    if (!line.empty()) indented().append(line).append("\n");
  }

  if (hasTags) indented().append("<").append(name_);
  appendAttributes(out, attributes_);
  if (hasTags && text_.empty() && children_.empty()) {
    out += "/>\n";
    return;
  }
  if (hasTags) out += '>';

  appendEscapedText(out, text_);
  if (text_.empty() && !children_.empty()) out += '\n';
  for (const XmlObject& child : children_) child.AppendTo(out);

  if (hasTags) (children_.empty() ? out : indented()).append("</").append(name_).append(">\n");
}

}  // namespace comprobe
