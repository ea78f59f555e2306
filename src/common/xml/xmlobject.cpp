#include "common/xml/xmlobject.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "common/memory/allocation.h"
#include "common/persistence/archive.h"
#include "common/text/strings.h"
#include "common/xml/characters.h"

namespace comprobe {
namespace {

// The length is compared here, in line, before `equalsNoCase` does: a call for each name of
// another length costs a query a tenth of its time.
auto isNamed(std::string_view name) {
  return [name](const auto& item) {
    return item.name().size() == name.size() && equalsNoCase(item.name(), name);
  };
}

template <typename Attributes>
auto* findIn(Attributes& attributes, std::string_view name) {
  const auto found = std::ranges::find_if(attributes, isNamed(name));
  return found != attributes.end() ? &*found : nullptr;
}

XmlAttribute& setIn(XmlObject::Attributes& attributes, std::string_view name,
                    std::string_view value) {
  XmlAttribute* attribute = findIn(attributes, name);
  if (attribute == nullptr) {
    if (attributes.empty()) attributes.reserve(kUsualAttributeCount);
    return attributes.emplace_back(name, value);
  }
  attribute->SetValue(value);
  return *attribute;
}

std::string valueOr(const XmlAttribute* attribute, std::string_view fallback) {
  return std::string(attribute != nullptr ? attribute->value() : fallback);
}

template <typename Children>
auto pointersTo(Children& children, std::string_view name) {
  std::vector<decltype(children.data())> found;
  for (auto& child : children) {
    if (child.HasName(name)) found.push_back(&child);
  }
  return found;
}

}  // namespace

XmlObject::XmlObject(const std::string& text) { Parse(text.c_str()); }

XmlObject XmlObject::Named(std::string_view name, std::string_view text) {
  XmlObject element;
  element.name_ = name;
  element.text_ = text;
  return element;
}

XmlObject::XmlObject(const XmlObject& other) : Persistent(other) {
  if (!other.declarationAttributes().empty()) prolog().declaration = other.prolog_->declaration;
  CopyContents(other);
}

XmlObject::XmlObject(XmlObject&& other) noexcept { TakeContents(other); }

XmlObject& XmlObject::operator=(XmlObject other) noexcept {
  parent_ = nullptr;
  depth_ = 0;
  TakeContents(other);
  return *this;
}

// Each child is copied in its place, so that its depth is set once.
void XmlObject::CopyContents(const XmlObject& other) {
  name_ = other.name_;
  text_ = other.text_;
  attributes_ = other.attributes_;
  if (!other.instructionLines().empty()) prolog().instructions = other.prolog_->instructions;
  children_.resize(other.children_.size());
  for (size_t i = 0; i < children_.size(); ++i) {
    XmlObject& child = children_[i];
    child.parent_ = this;
    child.depth_ = depth_ + 1;
    child.CopyContents(other.children_[i]);
  }
}

// Keeps this element's parent and depth. The children are renumbered only when `other` stood at
// another depth.
void XmlObject::TakeContents(XmlObject& other) noexcept {
  name_ = std::move(other.name_);
  text_ = std::move(other.text_);
  attributes_ = std::move(other.attributes_);
  children_ = std::move(other.children_);
  prolog_ = std::move(other.prolog_);
  AdoptChildren();
}

// An element that moves links its own children anew, so one level is all there is to link.
void XmlObject::AdoptChildren(size_t first) noexcept {
  for (size_t i = first; i < children_.size(); ++i) {
    XmlObject& child = children_[i];
    child.parent_ = this;
    child.DropDeclaration();
    if (child.depth_ != depth_ + 1) child.SetDepth(depth_ + 1);
  }
}

// The move constructor would make each child a root and then renumber its subtree back; moved at
// its own depth, a child relinks only its own children.
void XmlObject::ReserveChildren(size_t count) {
  if (count <= children_.capacity()) return;
  Children moved;
  moved.reserve(std::max(count, 2 * children_.capacity()));
  moved.resize(children_.size());
  for (size_t i = 0; i < moved.size(); ++i) {
    moved[i].depth_ = depth_ + 1;
    moved[i].TakeContents(children_[i]);
  }
  children_.swap(moved);
  AdoptChildren();
}

XmlObject& XmlObject::EmplaceChild() {
  ReserveChildren(children_.size() + 1);
  XmlObject& child = children_.emplace_back();
  child.parent_ = this;
  child.depth_ = depth_ + 1;
  return child;
}

const XmlObject::Attributes& XmlObject::declarationAttributes() const {
  if (prolog_ != nullptr) return prolog_->declaration;
  static const Attributes none;
  return none;
}

const std::vector<std::string>& XmlObject::instructionLines() const {
  if (prolog_ != nullptr) return prolog_->instructions;
  static const std::vector<std::string> none;
  return none;
}

XmlObject::Prolog& XmlObject::prolog() {
  if (prolog_ == nullptr) prolog_ = std::make_unique<Prolog>();
  return *prolog_;
}

// Only a root writes a declaration.
void XmlObject::DropDeclaration() noexcept {
  if (prolog_ != nullptr) prolog_->declaration.clear();
}

void XmlObject::SetDepth(int32_t depth) {
  depth_ = depth;
  for (XmlObject& child : children_) child.SetDepth(depth + 1);
}

void XmlObject::SetParents() {
  AdoptChildren();
  for (XmlObject& child : children_) child.SetParents();
}

void XmlObject::AddText(std::string_view text, Where where) {
  if (where == Where::Back) text_ += text;
  if (where == Where::Front) text_.insert(0, text);
}

void XmlObject::Clear() {
  name_.clear();
  text_.clear();
  attributes_.clear();
  children_.clear();
  prolog_.reset();
}

bool XmlObject::IsEmpty() const {
  return name_.empty() && text_.empty() && attributes_.empty() && instructionLines().empty() &&
         children_.empty();
}

int XmlObject::CompareName(std::string_view name) const { return compareNoCase(name_, name); }

bool XmlObject::HasName(std::string_view name) const { return equalsNoCase(name_, name); }

XmlAttribute& XmlObject::SetAttribute(std::string_view name, std::string_view value) {
  return setIn(attributes_, name, validXmlPrefix(value));
}

XmlAttribute& XmlObject::SetIntAttribute(std::string_view name, int32_t value, int base) {
  XmlAttribute& attribute = SetAttribute(name, {});
  attribute.SetValue(value, base);
  return attribute;
}

std::string XmlObject::GetAttribute(std::string_view name, std::string_view fallback) const {
  return valueOr(FindAttribute(name), fallback);
}

const XmlAttribute* XmlObject::FindAttribute(std::string_view name) const {
  return findIn(attributes_, name);
}

XmlAttribute* XmlObject::FindAttribute(std::string_view name) { return findIn(attributes_, name); }

int XmlObject::CompareAttribute(std::string_view name, std::string_view text) const {
  const XmlAttribute* attribute = FindAttribute(name);
  return attribute != nullptr ? compareNoCase(attribute->value(), text) : -1;
}

// The removals copy the name, which may lie in an item that is about to go.
void XmlObject::RemoveAttribute(std::string_view name) {
  std::erase_if(attributes_, isNamed(std::string(name)));
}

XmlObject::Attributes::const_iterator XmlObject::EraseAttribute(
    Attributes::const_iterator position) {
  return attributes_.erase(position);
}

XmlAttribute& XmlObject::SetDeclarationAttribute(std::string_view name, std::string_view value) {
  return setIn(prolog().declaration, name, value);
}

std::string XmlObject::GetDeclarationAttribute(std::string_view name,
                                               std::string_view fallback) const {
  return valueOr(FindDeclarationAttribute(name), fallback);
}

const XmlAttribute* XmlObject::FindDeclarationAttribute(std::string_view name) const {
  return findIn(declarationAttributes(), name);
}

void XmlObject::RemoveDeclarationAttribute(std::string_view name) {
  if (prolog_ != nullptr) std::erase_if(prolog_->declaration, isNamed(std::string(name)));
}

XmlObject& XmlObject::AddChild(XmlObject child) {
  XmlObject& added = EmplaceChild();
  added.TakeContents(child);
  added.DropDeclaration();
  return added;
}

XmlObject& XmlObject::InsertChild(Children::const_iterator position, XmlObject child) {
  const size_t index = position - children_.begin();
  EmplaceChild();
  // The later siblings move on one place each, at their own depth.
  for (size_t i = children_.size() - 1; i > index; --i) children_[i].TakeContents(children_[i - 1]);
  children_[index].TakeContents(child);
  AdoptChildren(index);
  return children_[index];
}

XmlObject* XmlObject::AddChildren(Children children) {
  for (XmlObject& child : children) AddChild(std::move(child));
  return children_.empty() ? nullptr : &children_.back();
}

// The later siblings move back one place each, at their own depth, so that none is renumbered.
XmlObject::Children::const_iterator XmlObject::EraseChild(Children::const_iterator position) {
  const size_t index = position - children_.begin();
  for (size_t i = index; i + 1 < children_.size(); ++i) children_[i].TakeContents(children_[i + 1]);
  children_.pop_back();
  AdoptChildren(index);
  return children_.begin() + static_cast<ptrdiff_t>(index);
}

// The name is copied: it may lie in a child that is about to go.
void XmlObject::RemoveChildren(std::string_view name) {
  const std::string removed(name);
  size_t kept = 0;
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].HasName(removed)) continue;
    if (kept != i) children_[kept].TakeContents(children_[i]);
    ++kept;
  }
  children_.erase(children_.begin() + static_cast<ptrdiff_t>(kept), children_.end());
  AdoptChildren();
}

std::vector<const XmlObject*> XmlObject::GetChildren(std::string_view name) const {
  return pointersTo(children_, name);
}

std::vector<XmlObject*> XmlObject::GetChildren(std::string_view name) {
  return pointersTo(children_, name);
}

void XmlObject::Stream(ptstream& stream, bool out, int32_t /*version*/) {
  Archive archive(stream, out);
  archive.String(name_);
  archive.String(text_);
  // The holder links its children once it has them all.
  out ? archive.writer()->WritePointer(parent_) : archive.reader()->SkipPointer<XmlObject>();

  int32_t depth = depth_;
  archive.Raw(depth);
  if (!out && (depth < 0 || depth > kMaxDepth)) throw std::runtime_error("Invalid element depth");
  if (!out) SetDepth(depth);

  archive.Vector(attributes_);
  StreamProlog(archive);
  StreamChildren(archive);
  AdoptChildren();
}

// An element without a prolog streams two empty lists, and reads none into a new one.
void XmlObject::StreamProlog(Archive& archive) {
  Prolog none;
  Prolog& prolog = prolog_ != nullptr ? *prolog_ : none;
  archive.Vector(prolog.declaration);
  archive.Vector(prolog.instructions);
  if (prolog_ == nullptr && (!none.declaration.empty() || !none.instructions.empty())) {
    prolog_ = std::make_unique<Prolog>(std::move(none));
  }
}

// Each child is read in its place: one read apart would be renumbered when it is moved in, at
// every level.
void XmlObject::StreamChildren(Archive& archive) {
  iptstream* const reader = archive.reader();
  if (reader == nullptr) return archive.Vector(children_);
  for (size_t left = reader->ReadCount(); left > 0; --left) {
    XmlObject& child = EmplaceChild();
    try {
      reader->ReadTemporary(child);
    } catch (...) {
      children_.pop_back();
      throw;
    }
  }
}

std::unique_ptr<Persistent> XmlObject::Clone() const { return makeOrNull<XmlObject>(*this); }

bool nameLess(const XmlObject& a, const XmlObject& b) { return a.CompareName(b.name()) < 0; }

}  // namespace comprobe
