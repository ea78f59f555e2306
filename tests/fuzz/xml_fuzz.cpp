// The input is a document, a query path and a predicate, separated by zero bytes.

#include <algorithm>
#include <stdexcept>

#include "common/xml/xmlobject.h"
#include "tests/fuzz/fuzzer.h"

namespace comprobe::test {
namespace {

// Each ".." multiplies the results by the number of siblings. Paths are never outside text.
constexpr size_t kMaxPathLength = 16;

std::string_view takeText(ByteView& input) {
  const std::string_view text = input.Text();
  input = input.Clip(text.size() + 1);
  return text;
}

bool isLinked(const XmlObject& element) {
  return std::ranges::all_of(element.children(), [&](const XmlObject& child) {
    return child.parent() == &element && child.depth() == element.depth() + 1 && isLinked(child);
  });
}

}  // namespace

void fuzz(ByteView input) {
  const std::string text(takeText(input));
  const std::string_view path = takeText(input).substr(0, kMaxPathLength);
  try {
    XmlObject().Parse(text.c_str(), nullptr, /*lenientNames=*/true, /*skim=*/true);
    const XmlObject root(text);
    require(isLinked(root), "every child knows its parent and depth");
    root.Select(path, input.Text());
    root.GetValue(path);
    const XmlObject again(root.ToString());
  } catch (const std::runtime_error& error) {
    require(std::string_view(error.what()).starts_with("XML Parsing Error"), error.what());
  }
}

}  // namespace comprobe::test
