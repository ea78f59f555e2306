#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/persistence/persistent.h"
#include "common/xml/xmlattribute.h"

namespace comprobe {

class Archive;

/// The mark that a "property" element may carry.
enum class PropertyKind : int32_t { Plain = 0, Logical = 1, TechDetail = 3, HexData = 4 };

/// How an XML file is stored.
enum class XmlFileForm { Plain, Scrambled };

/// How `XmlObject::Parse` reads.
struct XmlParseMode {
  bool lenientNames = false;  ///< Any attribute name is accepted.
  bool skim = false;          ///< Only the top element's name and attributes are kept.
};

/// An XML element with its whole subtree, held by value.
///
/// Names compare without regard to case; values and texts are exact bytes. A copy is a root. A
/// pointer or reference into a tree is valid until the list that holds its target, or any ancestor,
/// changes. One tree is used by one thread at a time.
class XmlObject final : public Persistent {
 public:
  using Attributes = std::vector<XmlAttribute>;
  using Children = std::vector<XmlObject>;

  static constexpr const char* kClassName = "XmlObject";

  /// The most levels that a parsed tree may have, and the greatest depth that a state file may
  /// give.
  static constexpr int32_t kMaxDepth = 256;

  /// For `Load`: no one document of the file, but the file as a whole.
  static constexpr int kWholeFile = -1;

  XmlObject() = default;

  /// Parses the first element of `text`, or raises `std::runtime_error`. A text without an element
  /// gives an empty object. The text ends at its first zero byte, as a file's does.
  explicit XmlObject(const std::string& text);

  /// A new root. One without a name writes no tags, only what it holds.
  static XmlObject Named(std::string_view name, std::string_view text = {});

  XmlObject(const XmlObject& other);
  XmlObject(XmlObject&& other) noexcept;

  /// For roots. `other` may be one of this element's own descendants.
  XmlObject& operator=(XmlObject other) noexcept;

  const std::string& name() const { return name_; }
  const std::string& text() const { return text_; }
  const XmlObject* parent() const { return parent_; }
  int32_t depth() const { return depth_; }
  const Attributes& attributes() const { return attributes_; }
  const Attributes& declarationAttributes() const;
  const std::vector<std::string>& instructionLines() const;
  const Children& children() const { return children_; }

  void SetName(std::string_view name) { name_ = name; }
  void SetText(std::string_view text) { text_ = text; }

  enum class Where : int32_t { Front = 0, Back = 1 };
  void AddText(std::string_view text, Where where = Where::Back);

  /// Empties the element and leaves it in its place.
  void Clear();

  /// Declaration attributes do not count.
  bool IsEmpty() const;

  /// 0 when the names are equal.
  int CompareName(std::string_view name) const;
  bool HasName(std::string_view name) const;
  bool HasName(const XmlObject& other) const { return HasName(other.name_); }

  // Attributes.

  /// Replaces the value in place or appends the attribute. The value is cut before its first byte
  /// that XML does not allow.
  XmlAttribute& SetAttribute(std::string_view name, std::string_view value);
  XmlAttribute& SetIntAttribute(std::string_view name, int32_t value, int base = 10);
  std::string GetAttribute(std::string_view name, std::string_view fallback = {}) const;
  const XmlAttribute* FindAttribute(std::string_view name) const;
  XmlAttribute* FindAttribute(std::string_view name);

  /// `compareNoCase` of the value with `text`; -1 when the attribute is missing.
  int CompareAttribute(std::string_view name, std::string_view text) const;
  Attributes GetAttributes() const { return attributes_; }
  void RemoveAttribute(std::string_view name);
  Attributes::const_iterator EraseAttribute(Attributes::const_iterator position);
  void ClearAttributes() { attributes_.clear(); }

  // The attributes of the "<?xml ...?>" line, which only a root keeps.

  XmlAttribute& SetDeclarationAttribute(std::string_view name, std::string_view value);
  std::string GetDeclarationAttribute(std::string_view name, std::string_view fallback = {}) const;
  const XmlAttribute* FindDeclarationAttribute(std::string_view name) const;
  void RemoveDeclarationAttribute(std::string_view name);

  // Children. Each of the adding operations answers the new child.

  XmlObject& AddChild(XmlObject child);
  XmlObject& InsertChild(Children::const_iterator position, XmlObject child);

  /// Answers the last child, or null when there still is none.
  XmlObject* AddChildren(Children children);
  Children::const_iterator EraseChild(Children::const_iterator position);
  void RemoveChildren(std::string_view name);
  void ClearChildren() { children_.clear(); }
  std::vector<const XmlObject*> GetChildren(std::string_view name) const;
  std::vector<XmlObject*> GetChildren(std::string_view name);

  /// Renumbers the subtree from `depth`; the writer indents by it.
  void SetDepth(int32_t depth);

  /// Links every descendant to its holder.
  void SetParents();

  // "property" children: attributes "name", "caption" and "value", then the kind's mark.

  void AddProperty(std::string_view name, std::string_view caption, std::string_view value,
                   PropertyKind kind = PropertyKind::Plain);
  void AddProperty(std::string_view name, std::string_view caption, float value,
                   PropertyKind kind = PropertyKind::Plain);

  /// Any integer, a byte too, is written as a decimal number.
  void AddProperty(std::string_view name, std::string_view caption, std::integral auto value,
                   PropertyKind kind = PropertyKind::Plain) {
    AddProperty(name, caption, std::to_string(value), kind);
  }
  void MarkPropertyKind(PropertyKind kind);

  /// The first value that is not empty among the properties of that name.
  std::string GetPropertyValue(std::string_view name) const;
  static XmlObject MakeTextItem(std::string_view name, std::string_view caption,
                                std::string_view description);

  // Queries; xmlquery.h gives the syntax. A malformed predicate raises the parser's error. Outside
  // text does not belong in a path or predicate, where it could change the question.

  /// The elements that `path` leads to and that satisfy `predicate`, in document order.
  std::vector<const XmlObject*> Select(std::string_view path,
                                       std::string_view predicate = {}) const;
  std::vector<XmlObject*> Select(std::string_view path, std::string_view predicate = {});
  const XmlObject* FindFirst(std::string_view path, std::string_view predicate = {}) const;
  XmlObject* FindFirst(std::string_view path, std::string_view predicate = {});

  /// The attribute ("a/b/@id") or child's text ("a/b/c") of the first element on the path.
  std::string GetValue(std::string_view path, std::string_view fallback = {}) const;
  bool Matches(std::string_view predicate) const;

  // Text; xmlparser.cpp gives the grammar.

  /// Parses one element into this empty one and answers how much of `text` it took, or nothing
  /// when the text holds none; malformed text raises `std::runtime_error`. The text ends where the
  /// view does, whatever bytes it holds: a C text, a `std::string` and a file are cut at their
  /// first zero byte where they come in. `level` is the depth that the element will have.
  std::optional<size_t> Parse(std::string_view text, int32_t level = 0, XmlParseMode mode = {});

  /// Indented by two blanks a level, with line feeds. Moves "version" to the declaration's front.
  std::string ToString() const;
  std::ostream& Write(std::ostream& stream) const;

  // Files, which may hold several documents one after another, numbered from 0.

  /// False, with the element unchanged, for a file that is unreadable or empty; false, with the
  /// element emptied, when it lacks document `index`. Malformed text raises the parser's error. In
  /// `indexMode` the element is "xmlIndex", and holds the bare top elements of the documents.
  bool Load(const std::string& path, XmlFileForm form = XmlFileForm::Plain, bool indexMode = false,
            int index = kWholeFile);
  bool Save(const std::string& path, XmlFileForm form = XmlFileForm::Plain) const;

  /// True when the document was found and the file rewritten without it.
  static bool RemoveDocument(const std::string& path, int index,
                             XmlFileForm form = XmlFileForm::Plain);

  void Stream(ptstream& stream, bool out, int32_t version) override;
  Persistent* Assign(const Persistent& other) override { return assignFrom(*this, other); }
  const char* GetClassName() const override { return kClassName; }
  std::unique_ptr<Persistent> Clone() const override;

 private:
  friend class XmlElementParser;

  /// Into this empty element; the copied subtree is numbered from this element's depth.
  void CopyContents(const XmlObject& other);
  void TakeContents(XmlObject& other) noexcept;
  void AdoptChildren(size_t first = 0) noexcept;
  void ReserveChildren(size_t count);

  /// Appends an empty child, linked and numbered.
  XmlObject& EmplaceChild();
  void AppendDeclaration(std::string& out) const;
  void AppendProlog(std::string& out) const;
  void AppendTo(std::string& out) const;

  /// What stands before a document's top element. Few elements have any, so it is held apart and
  /// made on first use.
  struct Prolog {
    /// Writing moves "version" to the front, also in a const tree, and leaves it there.
    mutable Attributes declaration;
    std::vector<std::string> instructions;
  };

  Prolog& prolog();
  void DropDeclaration() noexcept;
  void StreamProlog(Archive& archive);
  void StreamChildren(Archive& archive);

  std::string name_;
  std::string text_;
  XmlObject* parent_ = nullptr;
  int32_t depth_ = 0;
  Attributes attributes_;
  Children children_;
  std::unique_ptr<Prolog> prolog_;
};

/// Orders elements by name without regard to case.
bool nameLess(const XmlObject& a, const XmlObject& b);

}  // namespace comprobe
