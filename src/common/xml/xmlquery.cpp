#include "common/xml/xmlquery.h"

#include <algorithm>
#include <utility>

#include "common/text/strings.h"
#include "common/xml/vocabulary.h"

namespace comprobe {
namespace {

enum class Relation : char { Equals = '=', Contains = '#', Differs = '!', Exists = '*' };

Relation takeRelation(std::string_view& name) {
  if (name.find_first_of("#!*") != 0) return Relation::Equals;
  const auto relation = static_cast<Relation>(name.front());
  name.remove_prefix(1);
  return relation;
}

bool valueSatisfies(std::string_view value, Relation relation, std::string_view wanted) {
  if (relation == Relation::Contains) return containsNoCase(value, wanted);
  return relation == Relation::Exists ||
         equalsNoCase(value, wanted) == (relation == Relation::Equals);
}

bool attributeSatisfies(const XmlObject& element, std::string_view name, std::string_view wanted) {
  const Relation relation = takeRelation(name);
  if (relation == Relation::Exists) return element.FindAttribute(name) != nullptr;
  return valueSatisfies(element.GetAttribute(name), relation, wanted);
}

bool propertySatisfies(const XmlObject& element, std::string_view name, std::string_view wanted) {
  const Relation relation = takeRelation(name);
  return std::ranges::any_of(element.children(), [&](const XmlObject& child) {
    return child.HasName(vocab::property) && equalsNoCase(child.GetAttribute(vocab::name), name) &&
           valueSatisfies(child.GetAttribute(vocab::value), relation, wanted);
  });
}

bool childSatisfies(const XmlObject& element, std::string_view name, std::string_view wanted) {
  const Relation relation = takeRelation(name);
  const std::vector<const XmlObject*> children = element.GetChildren(name);
  if (children.empty()) return relation == Relation::Differs;
  return std::ranges::any_of(children, [&](const XmlObject* child) {
    if (relation == Relation::Contains) return contains(child->text(), wanted);
    if (relation == Relation::Differs) return !contains(child->text(), wanted);
    return valueSatisfies(child->text(), relation, wanted);
  });
}

bool satisfies(const XmlObject& element, const XmlAttribute& condition) {
  const std::string_view name = condition.name();
  if (name.starts_with('@')) return attributeSatisfies(element, name.substr(1), condition.value());
  if (name.starts_with('$')) return propertySatisfies(element, name.substr(1), condition.value());
  return childSatisfies(element, name, condition.value());
}

std::vector<const XmlObject*> candidatesOf(const XmlObject& element, std::string_view step) {
  if (step == ".") return {&element};
  if (step != "..") return element.GetChildren(step);
  if (element.parent() == nullptr) return {};
  return {element.parent()};
}

}  // namespace

bool XmlPredicate::HoldsFor(const XmlObject& element) {
  if (text_.empty()) return true;
  if (!contains(text_, "=")) return element.text() == text_;

  if (!conditions_) {
    XmlObject filter;
    filter.Parse(("<filter " + std::string(text_) + "/>").c_str(), nullptr, /*lenientNames=*/true);
    conditions_ = std::move(filter);
  }
  return std::ranges::all_of(conditions_->attributes(), [&](const XmlAttribute& condition) {
    return satisfies(element, condition);
  });
}

XmlQueryPath::XmlQueryPath(std::string_view path) {
  size_t start = 0;
  bool inBrackets = false;
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '[' || path[i] == ']') inBrackets = path[i] == '[';
    if (path[i] != '/' || inBrackets) continue;
    AddStep(path.substr(start, i - start));
    start = i + 1;
  }
  AddStep(path.substr(start));
}

void XmlQueryPath::AddStep(std::string_view text) {
  const size_t open = text.find('[');
  const size_t close = text.find(']');
  if (close == std::string_view::npos || close < open) {
    steps_.push_back({text, XmlPredicate("")});
  } else {
    steps_.push_back({text.substr(0, open), XmlPredicate(text.substr(open + 1, close - open - 1))});
  }
}

std::vector<const XmlObject*> XmlQueryPath::From(const XmlObject& start) {
  std::vector<const XmlObject*> reached = {&start};
  for (Step& step : steps_) {
    std::vector<const XmlObject*> next;
    for (const XmlObject* element : reached) {
      for (const XmlObject* candidate : candidatesOf(*element, step.name)) {
        if (step.predicate.HoldsFor(*candidate)) next.push_back(candidate);
      }
    }
    reached = std::move(next);
  }
  return reached;
}

std::vector<const XmlObject*> XmlObject::Select(std::string_view path,
                                                std::string_view predicate) const {
  std::vector<const XmlObject*> found = XmlQueryPath(path).From(*this);
  XmlPredicate filter(predicate);
  std::erase_if(found, [&](const XmlObject* element) { return !filter.HoldsFor(*element); });
  return found;
}

std::vector<XmlObject*> XmlObject::Select(std::string_view path, std::string_view predicate) {
  std::vector<XmlObject*> found;
  for (const XmlObject* element : std::as_const(*this).Select(path, predicate)) {
    found.push_back(const_cast<XmlObject*>(element));
  }
  return found;
}

const XmlObject* XmlObject::FindFirst(std::string_view path, std::string_view predicate) const {
  const std::vector<const XmlObject*> found = Select(path, predicate);
  return found.empty() ? nullptr : found.front();
}

XmlObject* XmlObject::FindFirst(std::string_view path, std::string_view predicate) {
  return const_cast<XmlObject*>(std::as_const(*this).FindFirst(path, predicate));
}

std::string XmlObject::GetValue(std::string_view path, std::string_view fallback) const {
  const XmlObject* element = this;
  if (const size_t slash = path.rfind('/'); slash != std::string_view::npos) {
    element = FindFirst(path.substr(0, slash));
    path.remove_prefix(slash + 1);
  }
  if (element == nullptr) return std::string(fallback);
  if (path.starts_with('@')) return element->GetAttribute(path.substr(1), fallback);
  const XmlObject* child = element->FindFirst(path);
  return std::string(child != nullptr ? child->text() : fallback);
}

bool XmlObject::Matches(std::string_view predicate) const {
  return XmlPredicate(predicate).HoldsFor(*this);
}

}  // namespace comprobe
