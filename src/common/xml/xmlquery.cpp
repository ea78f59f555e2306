/*
 * Finds elements of a tree by path and tests them by predicate. A path is cut into steps, and each
 * step turns the elements reached so far into the next set, keeping those that its predicate
 * accepts. A predicate with conditions is itself read by the XML parser, as the attributes of a
 * made-up element, and its outcome is kept for the elements that follow. Results point into the
 * tree and are not copies, so they last no longer than the elements do.
 */
#include "common/xml/xmlquery.h"

#include <algorithm>
#include <utility>

#include "common/text/strings.h"
#include "common/xml/vocabulary.h"

namespace comprobe {
namespace {

// The values are the marks that stand before a name, except '=': a name without a mark means
// Equals.
enum class Relation : char { Equals = '=', Contains = '#', Differs = '!', Exists = '*' };

// Cuts the mark off the caller's view: "#port" becomes "port" and answers Contains. One mark at
// most is taken.
Relation takeRelation(std::string_view& name) {
  for (const Relation relation : {Relation::Contains, Relation::Differs, Relation::Exists}) {
    if (name.starts_with(static_cast<char>(relation))) {
      name.remove_prefix(1);
      return relation;
    }
  }
  return Relation::Equals;
}

bool valueSatisfies(std::string_view value, Relation relation, std::string_view wanted) {
  if (relation == Relation::Contains) return containsNoCase(value, wanted);
  // For Differs the right side is false, so the test holds when the two are not equal.
  return relation == Relation::Exists ||
         equalsNoCase(value, wanted) == (relation == Relation::Equals);
}

// A missing attribute reads as empty.
std::string_view valueOf(const XmlObject& element, std::string_view name) {
  const XmlAttribute* attribute = element.FindAttribute(name);
  return attribute != nullptr ? std::string_view(attribute->value()) : std::string_view();
}

bool attributeSatisfies(const XmlObject& element, std::string_view name, std::string_view wanted) {
  const Relation relation = takeRelation(name);
  // Must come before `valueOf`, which makes a missing attribute and an empty one look alike. For
  // the same reason "@!a='v'" holds for an element without a.
  if (relation == Relation::Exists) return element.FindAttribute(name) != nullptr;
  return valueSatisfies(valueOf(element, name), relation, wanted);
}

bool propertySatisfies(const XmlObject& element, std::string_view name, std::string_view wanted) {
  const Relation relation = takeRelation(name);
  // One fitting property is enough. With no property of that name even Differs fails, unlike for
  // attributes and children.
  return std::ranges::any_of(element.children(), [&](const XmlObject& child) {
    return child.HasName(vocab::property) && equalsNoCase(valueOf(child, vocab::name), name) &&
           valueSatisfies(valueOf(child, vocab::value), relation, wanted);
  });
}

bool childSatisfies(const XmlObject& element, std::string_view name, std::string_view wanted) {
  const Relation relation = takeRelation(name);
  const auto holds = [&](std::string_view text) {
    if (relation == Relation::Contains) return contains(text, wanted);
    // Differs is the reverse of Contains here, not of Equals: "!c='b'" fails for the text "abc".
    if (relation == Relation::Differs) return !contains(text, wanted);
    return valueSatisfies(text, relation, wanted);
  };
  bool named = false;
  for (const XmlObject& child : element.children()) {
    if (!child.HasName(name)) continue;
    if (holds(child.text())) return true;
    named = true;
  }
  // Reached when no child of that name fits. For Differs, children "abc" and "xyz" satisfy
  // "!c='b'" through the second, while "abc" alone does not.
  return !named && relation == Relation::Differs;
}

bool satisfies(const XmlObject& element, const XmlAttribute& condition) {
  const std::string_view name = condition.name();
  if (name.starts_with('@')) return attributeSatisfies(element, name.substr(1), condition.value());
  if (name.starts_with('$')) return propertySatisfies(element, name.substr(1), condition.value());
  return childSatisfies(element, name, condition.value());
}

// Calls `visit` with each element that `step` leads to from `element`, in document order.
template <typename Visit>
void forEachStepFrom(const XmlObject& element, std::string_view step, Visit visit) {
  if (step == ".") {
    visit(element);
  } else if (step == "..") {
    // The top element has no parent, so ".." leads nowhere from it.
    if (element.parent() != nullptr) visit(*element.parent());
  } else {
    for (const XmlObject& child : element.children()) {
      if (child.HasName(step)) visit(child);
    }
  }
}

}  // namespace

bool XmlPredicate::HoldsFor(const XmlObject& element) {
  if (text_.empty()) return true;
  // Conditions are parsed once and reused. A predicate without '=' never sets them, and takes the
  // text comparison each time.
  if (!conditions_) {
    if (!contains(text_, "=")) return element.text() == text_;
    // Read up to the first zero byte, as the text of a `std::string` is.
    const std::string conditions = "<filter " + std::string(text_) + "/>";
    XmlObject filter;
    // Names such as "@type" begin with punctuation, which the parser refuses unless names are
    // lenient. Malformed conditions throw from here and leave `conditions_` unset.
    filter.Parse(conditions.c_str(), 0, {.lenientNames = true});
    conditions_ = std::move(filter);
  }
  // The parser keeps only the last value of a repeated name, so "@a='1' @a='2'" tests just for
  // '2'.
  return std::ranges::all_of(conditions_->attributes(), [&](const XmlAttribute& condition) {
    return satisfies(element, condition);
  });
}

XmlQueryPath::XmlQueryPath(std::string_view path) {
  size_t start = 0;
  bool inBrackets = false;
  for (size_t i = 0; i < path.size(); ++i) {
    // A '/' in brackets belongs to the predicate: "a[@p='x/y']/b" has the steps "a[@p='x/y']" and
    // "b". Brackets are not counted, so the first ']' ends them.
    if (path[i] == '[' || path[i] == ']') inBrackets = path[i] == '[';
    if (path[i] != '/' || inBrackets) continue;
    AddStep(path.substr(start, i - start));
    start = i + 1;
  }
  // The last step has no '/' after it. An empty path thus still makes one step, with an empty
  // name.
  AddStep(path.substr(start));
}

void XmlQueryPath::AddStep(std::string_view text) {
  const size_t open = text.find('[');
  const size_t close = text.find(']');
  // A missing '[' gives the largest position, so this also catches a lone ']'. The whole text is
  // then the name. In "structure[@type='0']" the brackets are at 9 and 19, and the predicate is
  // the 9 bytes between.
  if (close == std::string_view::npos || close < open) {
    steps_.push_back({text, XmlPredicate("")});
  } else {
    steps_.push_back({text.substr(0, open), XmlPredicate(text.substr(open + 1, close - open - 1))});
  }
}

// Not const, because testing a candidate may parse the step's predicate. An element reached by two
// ways is listed twice: "a/.." gives the parent once for each of its children a.
std::vector<const XmlObject*> XmlQueryPath::From(const XmlObject& start) {
  std::vector<const XmlObject*> reached = {&start};
  for (Step& step : steps_) {
    std::vector<const XmlObject*> next;
    for (const XmlObject* element : reached) {
      forEachStepFrom(*element, step.name, [&](const XmlObject& candidate) {
        if (step.predicate.HoldsFor(candidate)) next.push_back(&candidate);
      });
    }
    reached = std::move(next);
  }
  return reached;
}

std::vector<const XmlObject*> XmlObject::Select(std::string_view path,
                                                std::string_view predicate) const {
  std::vector<const XmlObject*> found = XmlQueryPath(path).From(*this);
  XmlPredicate filter(predicate);
  // Applies on top of any predicate in the path's last step.
  std::erase_if(found, [&](const XmlObject* element) { return !filter.HoldsFor(*element); });
  return found;
}

std::vector<XmlObject*> XmlObject::Select(std::string_view path, std::string_view predicate) {
  std::vector<XmlObject*> found;
  // Without `as_const` this would call itself without end.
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
    // Only the first element that the front part finds is looked into. For "a/b", when the first a
    // has no b, the answer is the fallback, even if a second a has one.
    element = FindFirst(path.substr(0, slash));
    path.remove_prefix(slash + 1);
  }
  if (element == nullptr) return std::string(fallback);
  if (path.starts_with('@')) return element->GetAttribute(path.substr(1), fallback);
  const XmlObject* child = element->FindFirst(path);
  // A child that is there but has no text answers with the empty text, not the fallback.
  return std::string(child != nullptr ? child->text() : fallback);
}

bool XmlObject::Matches(std::string_view predicate) const {
  // Parses the predicate anew on each call; one `XmlPredicate` kept over many elements parses it
  // once.
  return XmlPredicate(predicate).HoldsFor(*this);
}

}  // namespace comprobe
