/*
 * Writes an element and all below it as indented XML text. The size is estimated first, then each
 * element appends itself and its children to one shared string. Indentation follows the depth
 * stored in the element, so a branch written by itself keeps the indent that it has in its tree.
 */
#include <ostream>

#include "common/text/strings.h"
#include "common/xml/characters.h"
#include "common/xml/vocabulary.h"
#include "common/xml/xmlobject.h"

namespace comprobe {
namespace {

// Each level indents its lines by this many blanks.
constexpr size_t kIndentWidth = 2;

// `depth` must not be negative, since the product is unsigned.
void appendIndent(std::string& out, int32_t depth) { out.append(kIndentWidth * depth, ' '); }

void appendAttributes(std::string& out, const XmlObject::Attributes& attributes) {
  for (const XmlAttribute& attribute : attributes) {
    out += ' ';
    attribute.AppendTo(out);
  }
}

// About what the element's text takes before entities, so that the text is sized once.
size_t plainSizeOf(const XmlObject& element) {
  // The -1 leaves out the literal's closing zero. An element "port" at depth 1 with the text
  // "COM1" comes to 2 + (8 + 6) + 4 = 20 bytes. Prologs are not counted; the string grows if the
  // estimate is low.
  constexpr size_t kTagMarks = sizeof("<></>\n") - 1, kAttributeMarks = sizeof(" =\"\"") - 1;
  const size_t tags = 2 * element.name().size() + kTagMarks;
  size_t size = kIndentWidth * element.depth() + tags + element.text().size();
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
  const Prolog& prolog = *prolog_;
  // XML wants the version first. The declaration must not be empty here, which `AppendProlog`
  // checks. The stored list itself is put in order, so a later write finds it done.
  if (prolog.declaration.front().name() != vocab::version) {
    // Copied before the erasure below removes the attribute it comes from.
    const std::string version = GetDeclarationAttribute(vocab::version, "1.0");
    std::erase_if(prolog.declaration, [](const XmlAttribute& attribute) {
      return equalsNoCase(attribute.name(), vocab::version);
    });
    prolog.declaration.emplace(prolog.declaration.begin(), vocab::version, version);
  }
  out += "<?xml";
  appendAttributes(out, prolog.declaration);
  out += "?>\n";
}

void XmlObject::AppendProlog(std::string& out) const {
  // A declaration may stand only at the start of a document, so an element with a parent leaves
  // its own out. Instructions are written at any depth.
  if (parent_ == nullptr && !prolog_->declaration.empty()) AppendDeclaration(out);
  for (const std::string& line : prolog_->instructions) {
    if (line.empty()) continue;
    appendIndent(out, depth_);
    out.append(line).append("\n");
  }
}

// An element without a name writes no tags, only its attributes, text and children.
void XmlObject::AppendTo(std::string& out) const {
  const bool hasTags = !name_.empty();

  if (prolog_ != nullptr) AppendProlog(out);
  if (hasTags) {
    appendIndent(out, depth_);
    out.append("<").append(name_);
  }
  appendAttributes(out, attributes_);
  if (hasTags && text_.empty() && children_.empty()) {
    out += "/>\n";
    return;
  }
  if (hasTags) {
    // A name that ends in "--" or '/' takes a blank, so that the parser reads neither a comment's
    // end "-->" nor an empty element's "/>" in the tag. Attributes stand there already.
    if (attributes_.empty() && (name_.ends_with("--") || name_.ends_with('/'))) out += ' ';
    out += '>';
  }

  appendEscapedText(out, text_);
  // After text, a line feed would be read back as part of that text; between tags it is only
  // blanks, which the parser drops.
  if (text_.empty() && !children_.empty()) out += '\n';
  for (const XmlObject& child : children_) child.AppendTo(out);

  if (hasTags) {
    // Without children the end tag follows the text on the same line.
    if (!children_.empty()) appendIndent(out, depth_);
    out.append("</").append(name_).append(">\n");
  }
}

}  // namespace comprobe
