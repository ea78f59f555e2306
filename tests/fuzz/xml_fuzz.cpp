// The input is a document, a query path and a predicate, separated by zero bytes.

#include <algorithm>
#include <stdexcept>

#include "common/xml/xmlobject.h"
#include "tests/fuzz/fuzzer.h"

namespace comprobe::test {
namespace {

// Each ".." multiplies the results by the number of siblings. Paths are never outside text.
constexpr size_t kMaxPathLength = 16;

// The writer indents each level by two blanks.
constexpr size_t kIndentWidth = 2;

std::string_view takeText(ByteView& input) {
  const std::string_view text = input.Text();
  input = input.Clip(text.size() + 1);
  return text;
}

// Every parse of the fuzzer is here, over a text that ends where its block of memory does.
XmlObject parsed(std::string_view text, XmlParseMode mode = {}) {
  const std::vector<char> exact = exactCopy(text);
  XmlObject element;
  element.Parse({exact.data(), exact.size()}, 0, mode);
  return element;
}

void requireParserError(const std::runtime_error& error) {
  require(std::string_view(error.what()).starts_with("XML Parsing Error"), error.what());
}

bool isLinked(const XmlObject& element) {
  return std::ranges::all_of(element.children(), [&](const XmlObject& child) {
    return child.parent() == &element && child.depth() == element.depth() + 1 && isLinked(child);
  });
}

bool sameAttributes(const XmlObject::Attributes& a, const XmlObject::Attributes& b) {
  return std::ranges::equal(a, b, [](const XmlAttribute& x, const XmlAttribute& y) {
    return x.name() == y.name() && x.value() == y.value();
  });
}

// Whether `again`, read from the text of `element`, holds all that `element` does. The grammar
// takes the blanks before the first child of an element that has a text for part of that text, so
// the text comes back longer by the child's indent.
bool readsBackAs(const XmlObject& again, const XmlObject& element) {
  std::string text = element.text();
  if (!text.empty() && !element.children().empty()) {
    text.append(kIndentWidth * (element.depth() + 1), ' ');
  }
  return again.name() == element.name() && again.text() == text &&
         sameAttributes(again.attributes(), element.attributes()) &&
         sameAttributes(again.declarationAttributes(), element.declarationAttributes()) &&
         again.instructionLines() == element.instructionLines() &&
         std::ranges::equal(again.children(), element.children(), readsBackAs);
}

// A start tag passes over a comment, and its name keeps the bytes of it; but an end tag ends at
// its first '>', which may be the comment's. An element whose name holds a '>' does not read back.
bool aNameHoldsAnAngleBracket(const XmlObject& element) {
  return element.name().find('>') != std::string::npos ||
         std::ranges::any_of(element.children(), aNameHoldsAnAngleBracket);
}

}  // namespace

void fuzz(ByteView input) {
  const std::string_view document = takeText(input);
  const std::string_view path = takeText(input).substr(0, kMaxPathLength);
  XmlObject root;
  try {
    parsed(document, {.lenientNames = true, .skim = true});
    root = parsed(document);
  } catch (const std::runtime_error& error) {
    return requireParserError(error);
  }
  require(isLinked(root), "every child knows its parent and depth");
  try {
    root.Select(path, input.Text());
    root.GetValue(path);
  } catch (const std::runtime_error& error) {
    requireParserError(error);
  }
  // What the library writes, it reads: an error here leaves the fuzzer.
  if (aNameHoldsAnAngleBracket(root)) return;
  require(readsBackAs(parsed(root.ToString()), root), "the tree's text reads back as the tree");
}

}  // namespace comprobe::test
