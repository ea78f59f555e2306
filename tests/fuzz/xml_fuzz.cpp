// The input is the lengths of a query path and of a predicate, a byte each, then the path, the
// predicate, and the document, which takes the rest. Each may hold zero bytes.

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "common/xml/xmlobject.h"
#include "tests/fuzz/fuzzer.h"

namespace comprobe::test {
namespace {

// Each ".." multiplies the results by the number of siblings. Paths are never outside text.
constexpr size_t kMaxPathLength = 16;

// The writer indents each level by two blanks.
constexpr size_t kIndentWidth = 2;

// The next `length` bytes of the input, or as many as there are.
std::string_view take(ByteView& input, size_t length) {
  const std::string_view bytes = input.Clip(0, length).Chars();
  input = input.Clip(bytes.size());
  return bytes;
}

struct Parsed {
  XmlObject element;
  std::optional<size_t> length;  ///< How much of the text the element took.
};

// Every parse of the fuzzer is here, over a text that ends where its block of memory does.
Parsed parsed(std::string_view text, XmlParseMode mode = {}) {
  const std::vector<char> exact = exactCopy(text);
  Parsed result;
  result.length = result.element.Parse({exact.data(), exact.size()}, 0, mode);
  return result;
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

// Whether a skim kept the tag of the element that the full parse read, and nothing else.
bool skimmedAs(const XmlObject& skimmed, const XmlObject& element) {
  return skimmed.name() == element.name() && skimmed.text().empty() && skimmed.children().empty() &&
         sameAttributes(skimmed.attributes(), element.attributes()) &&
         sameAttributes(skimmed.declarationAttributes(), element.declarationAttributes()) &&
         skimmed.instructionLines() == element.instructionLines();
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
  const size_t pathLength = input.U8(0).value_or(0);
  const size_t predicateLength = input.U8(1).value_or(0);
  input = input.Clip(2);
  const std::vector<char> path = exactCopy(take(input, pathLength).substr(0, kMaxPathLength));
  const std::vector<char> predicate = exactCopy(take(input, predicateLength));
  const std::string_view document = input.Chars();

  // A skim reads less, and takes any attribute name, so it fails only where the full parse does.
  std::optional<Parsed> skim;
  try {
    skim = parsed(document, {.lenientNames = true, .skim = true});
  } catch (const std::runtime_error& error) {
    requireParserError(error);
  }
  Parsed full;
  try {
    full = parsed(document);
  } catch (const std::runtime_error& error) {
    return requireParserError(error);
  }
  // Loading one document of a file, and removing one, cut the file where a skim ends.
  require(skim && skim->length == full.length && skimmedAs(skim->element, full.element),
          "a skim ends where the parse does, with the same top element");

  const XmlObject& root = full.element;
  require(isLinked(root), "every child knows its parent and depth");
  try {
    root.Select({path.data(), path.size()}, {predicate.data(), predicate.size()});
    root.GetValue({path.data(), path.size()});
  } catch (const std::runtime_error& error) {
    requireParserError(error);
  }
  // What the library writes, it reads: an error here leaves the fuzzer.
  if (aNameHoldsAnAngleBracket(root)) return;
  require(readsBackAs(parsed(root.ToString()).element, root),
          "the tree's text reads back as the tree");
}

}  // namespace comprobe::test
