#include "tools/console/element.h"

#include <algorithm>
#include <utility>

namespace console {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

constexpr std::pair<std::string_view, char> kEntities[] = {
    {"&lt;", '<'},    {"&gt;", '>'},   {"&amp;", '&'},  {"&quot;", '"'},
    {"&apos;", '\''}, {"&#09;", '\t'}, {"&#10;", '\n'}, {"&#13;", '\r'},
};

std::string decoded(std::string_view text) {
  std::string plain;
  while (!text.empty()) {
    const auto* entity = std::ranges::find_if(
        kEntities, [&](const auto& candidate) { return text.starts_with(candidate.first); });
    const bool isEntity = entity != std::end(kEntities);
    plain += isEntity ? entity->second : text.front();
    text.remove_prefix(isEntity ? entity->first.size() : 1);
  }
  return plain;
}

std::string_view trimmed(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

// Removes what comes before `end` from `rest`, and `end` too, and answers the former.
std::string_view takeThrough(std::string_view& rest, char end) {
  const std::string_view taken = rest.substr(0, rest.find(end));
  rest.remove_prefix(std::min(taken.size() + 1, rest.size()));
  return taken;
}

// `rest` starts behind the element's "<".
Element takeElement(std::string_view& rest) {
  std::string_view tag = takeThrough(rest, '>');
  const bool hasContent = !tag.ends_with('/');
  if (!hasContent) tag.remove_suffix(1);

  Element element{.name = std::string(takeThrough(tag, ' '))};
  while (tag.find('=') != std::string_view::npos) {
    const std::string name(trimmed(takeThrough(tag, '=')));
    takeThrough(tag, '"');
    element.attributes[name] = decoded(takeThrough(tag, '"'));
  }
  if (!hasContent) return element;

  element.text = decoded(trimmed(takeThrough(rest, '<')));
  while (!rest.empty() && !rest.starts_with('/')) {
    element.children.push_back(takeElement(rest));
    takeThrough(rest, '<');
  }
  takeThrough(rest, '>');
  return element;
}

}  // namespace

Element Element::Parse(std::string_view xml) {
  takeThrough(xml, '<');
  return takeElement(xml);
}

std::string Element::operator[](const std::string& attribute) const {
  const auto entry = attributes.find(attribute);
  return entry != attributes.end() ? entry->second : std::string();
}

Element Element::Child(std::string_view childName) const {
  const auto child = std::ranges::find(children, childName, &Element::name);
  return child != children.end() ? *child : Element();
}

}  // namespace console
