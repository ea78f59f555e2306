// The parser is one forward scan over bytes. Its grammar is what front ends rely on, and departs
// from XML 1.0 in these ways:
//  - Comment markers nest, and count anywhere, even inside a quoted value.
//  - Every '>' closes an open start tag, even inside a quoted value, and "/>" ends the element,
//    even in its content. The writer escapes '>' for that reason.
//  - The name in an end tag is not looked at, nor is anything after the first element.
//  - A name may start with anything but a digit or punctuation; so a document type declaration and
//    a character-data section are errors, as is a byte-order mark.
//  - An element's text is its first stretch of content that is not all blanks.

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "common/debug/debuglog.h"
#include "common/text/strings.h"
#include "common/xml/characters.h"
#include "common/xml/xmlobject.h"

namespace comprobe {
namespace {

constexpr std::string_view kCommentOpen = "<!--";
constexpr std::string_view kCommentClose = "-->";

// The bytes that a scan may stop at. Each state stops only at those that can change it, and passes
// over the stretch of bytes before them at once. Each byte has one mark.
enum Mark : uint8_t {
  kBlank = 0x01,
  kMarker = 0x02,  // May begin a comment marker.
  kClose = 0x04,
  kEquals = 0x08,
  kQuote = 0x10,
  kInvalid = 0x20,  // XML does not allow it.
  kOther = 0x40,
  kNotBlank = static_cast<uint8_t>(~kBlank),
};

constexpr std::array<uint8_t, 256> kMarks = [] {
  std::array<uint8_t, 256> marks{};
  for (size_t byte = 0; byte < marks.size(); ++byte) {
    marks[byte] = isXmlByte(static_cast<uint8_t>(byte)) ? kOther : kInvalid;
  }
  for (const char c : {'\t', '\n', '\r', ' '}) marks[static_cast<uint8_t>(c)] = kBlank;
  marks['<'] = marks['-'] = kMarker;
  marks['>'] = kClose;
  marks['='] = kEquals;
  marks['"'] = marks['\''] = kQuote;
  return marks;
}();

uint8_t markOf(char c) { return kMarks[static_cast<uint8_t>(c)]; }

bool isValidName(std::string_view name) {
  if (name.empty()) return false;
  const bool printable = name.front() > ' ' && name.front() <= '~';
  return !printable || isLetterChar(name.front());
}

bool isDeclaration(std::string_view instruction) {
  constexpr std::string_view kOpen = "<?xml";
  return instruction.size() > kOpen.size() &&
         compareNoCase(instruction, kOpen, kOpen.size()) == 0 &&
         isXmlSpace(instruction[kOpen.size()]);
}

// Decodes only a text that holds an entity.
template <typename Store>
void storeDecoded(std::string_view text, Store store) {
  if (text.find('&') == std::string_view::npos) return store(text);
  store(unescapeXml(text));
}

struct NoCaseOrder {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return compareNoCase(a, b) < 0; }
};

}  // namespace

/// Scans one element. A child gets a parser of its own, and is read in its place in the tree.
class XmlElementParser {
 public:
  struct Document {
    std::string_view text;
    int32_t level;  ///< The top element's.
    XmlParseMode mode;
  };

  XmlElementParser(XmlObject& element, size_t start, const Document& document, int32_t level)
      : element_(element),
        document_(document),
        text_(document.text),
        level_(level),
        start_(start),
        at_(start),
        firstAttribute_(element.attributes_.size()),
        skimmed_(document.mode.skim && level != document.level) {}

  std::optional<size_t> Parse() {
    if (level_ >= XmlObject::kMaxDepth) Fail("Elements nested too deeply");
    while (state_ != State::Done && at_ < text_.size()) {
      if (!SkipComment()) Step();
    }
    if (state_ == State::BeforeElement) return std::nullopt;
    if (state_ != State::Done) Fail("Missing end tag: " + element_.name_);
    return at_;
  }

 private:
  enum class State {
    BeforeElement,
    BeforeName,
    InName,
    BeforeAttribute,
    InAttributeName,
    BeforeEquals,
    BeforeQuote,
    InValue,
    InContent,
    Done,
  };

  // `SetAttribute` searches the list; a tag of many attributes looks names up in an index instead.
  static constexpr size_t kListedAttributes = 16;

  bool StartsWith(std::string_view prefix) const { return text_.substr(at_).starts_with(prefix); }

  // The first byte from `from` on with one of `marks`, or the end.
  size_t FindMark(size_t from, uint8_t marks) const {
    while (from < text_.size() && (markOf(text_[from]) & marks) == 0) ++from;
    return from;
  }

  bool SkipComment() {
    if (markOf(text_[at_]) != kMarker) {
      if (openComments_ == 0) return false;
      at_ = FindMark(at_ + 1, kMarker);
    } else if (StartsWith(kCommentOpen)) {
      ++openComments_;
      at_ += kCommentOpen.size();
    } else if (StartsWith(kCommentClose)) {
      if (openComments_ > 0) --openComments_;
      at_ += kCommentClose.size();
    } else if (openComments_ > 0) {
      at_ = FindMark(at_ + 1, kMarker);
    } else {
      return false;
    }
    // A value that runs through a comment is checked whole.
    if (state_ == State::InValue) valueIsValid_ = false;
    return true;
  }

  // Consumes at least the byte at hand.
  void Step() {
    if (state_ == State::BeforeElement) return StepBeforeElement();
    if (state_ == State::InContent) return text_[at_] == '<' ? ReadMarkup() : StepInContent();
    StepInTag();
  }

  // Reads the start tag on to its end or to the next byte that may begin a comment marker, and
  // passes over each stretch of bytes that cannot change the state.
  void StepInTag() {
    do {
      const char c = text_[at_];
      if (c == '>') {
        CloseStartTag();
        ++at_;
        return;
      }
      if (state_ == State::BeforeName || state_ == State::InName) {
        ScanName(c);
      } else if (!skimmed_) {
        ScanAttribute(c);
      }
      ++at_;
      at_ = FindMark(at_, StopsInTag());
    } while (at_ < text_.size() && markOf(text_[at_]) != kMarker);
  }

  // The marks of the bytes that can change the state at hand, or that a value must not hold.
  uint8_t StopsInTag() const {
    switch (state_) {
      case State::InName:
        return kMarker | kClose | kBlank;
      case State::BeforeAttribute:
        return skimmed_ ? kMarker | kClose : kNotBlank;
      case State::InAttributeName:
        return kMarker | kClose | kBlank | kEquals;
      case State::InValue:
        return kMarker | kClose | kQuote | kInvalid;
      default:
        return kNotBlank;
    }
  }

  void StepBeforeElement() {
    if (StartsWith("<?")) return ReadInstruction();
    if (text_[at_] == '<') {
      state_ = State::BeforeName;
    } else if (!isXmlSpace(text_[at_])) {
      Fail("Left angle bracket character expected");
    }
    ++at_;
  }

  void ReadInstruction() {
    const size_t close = text_.find("?>", at_);
    if (close == std::string_view::npos) Fail("Missing end tag: <?");
    const std::string_view instruction = text_.substr(at_, close - at_);
    if (isDeclaration(instruction)) {
      element_.prolog().declaration =
          XmlObject("<" + std::string(instruction.substr(2)) + "/>").attributes_;
    } else {
      element_.prolog().instructions.push_back(std::string(instruction) + "?>");
    }
    at_ = close + 2;
  }

  void ScanName(char c) {
    if (state_ == State::BeforeName && !isXmlSpace(c)) {
      Begin(State::InName);
    } else if (state_ == State::InName && isXmlSpace(c)) {
      element_.name_ = Token();
      if (!isValidName(element_.name_)) Fail("Invalid tag name: " + element_.name_);
      state_ = State::BeforeAttribute;
    }
  }

  void ScanAttribute(char c) {
    if (state_ == State::InValue) {
      if (c != quote_) {
        valueIsValid_ &= markOf(c) != kInvalid;
        return;
      }
      storeDecoded(Token().substr(1), [&](std::string_view value) { StoreAttribute(value); });
      state_ = State::BeforeAttribute;
    } else if (state_ == State::InAttributeName) {
      if (c == '=' || isXmlSpace(c)) EndAttributeName(c);
    } else if (!isXmlSpace(c)) {
      ScanAttributePunctuation(c);
    }
  }

  // A later value of a name replaces the earlier one in its place.
  void StoreAttribute(std::string_view value) {
    XmlObject::Attributes& attributes = element_.attributes_;
    // An entity decodes to a byte that XML allows, so only a value read with another needs a cut.
    const std::string_view valid = valueIsValid_ ? value : validXmlPrefix(value);
    const size_t place = PlaceOfAttribute();
    if (place < attributes.size()) return attributes[place].SetValue(valid);
    if (attributes.size() == firstAttribute_) attributes.reserve(place + kUsualAttributeCount);
    attributes.emplace_back(attributeName_, valid);
    nameLengths_ |= lengthBit(attributeName_);
    if (!attributePlaces_.empty()) attributePlaces_.emplace(attributeName_, place);
  }

  // Where the attribute of that name is among those that this parse read; past them when nowhere.
  size_t PlaceOfAttribute() {
    const XmlObject::Attributes& attributes = element_.attributes_;
    if (attributes.size() - firstAttribute_ < kListedAttributes) {
      if ((nameLengths_ & lengthBit(attributeName_)) == 0) return attributes.size();
      const auto found = std::find_if(attributes.begin() + static_cast<ptrdiff_t>(firstAttribute_),
                                      attributes.end(), [&](const XmlAttribute& attribute) {
                                        return equalsNoCase(attribute.name(), attributeName_);
                                      });
      return static_cast<size_t>(found - attributes.begin());
    }
    if (attributePlaces_.empty()) {
      for (size_t i = firstAttribute_; i < attributes.size(); ++i) {
        attributePlaces_.emplace(attributes[i].name(), i);
      }
    }
    const auto found = attributePlaces_.find(attributeName_);
    return found != attributePlaces_.end() ? found->second : attributes.size();
  }

  // Names of equal length share a bit, so one whose bit is clear is new.
  static uint64_t lengthBit(std::string_view name) { return uint64_t{1} << (name.size() % 64); }

  void EndAttributeName(char c) {
    attributeName_ = Token();
    if (!document_.mode.lenientNames && !isValidName(attributeName_)) {
      Fail("Invalid attribute name: " + std::string(attributeName_));
    }
    state_ = c == '=' ? State::BeforeQuote : State::BeforeEquals;
  }

  void ScanAttributePunctuation(char c) {
    if (state_ == State::BeforeAttribute) {
      if (c != '/') Begin(State::InAttributeName);
    } else if (state_ == State::BeforeEquals) {
      if (c != '=') FailPunctuation(c);
      state_ = State::BeforeQuote;
    } else {
      if (c != '"' && c != '\'') FailPunctuation(c);
      quote_ = c;
      valueIsValid_ = true;
      Begin(State::InValue);
    }
  }

  // Front ends match on the spelling and the line feeds of these messages.
  [[noreturn]] void FailPunctuation(char c) const {
    const std::string name(attributeName_);
    if (state_ == State::BeforeEquals) {
      Fail(std::string("Equal chracter expected: ") + c + " attribute value: " + name +
           " tag value: " + element_.name_);
    }
    Fail(std::string("Single or double quote expected: ") + c + " attribute: " + name +
         " tag value: " + element_.name_ + "\n\n\n");
  }

  void CloseStartTag() {
    const bool selfClosing = text_[at_ - 1] == '/';
    if (state_ == State::InName) {
      element_.name_.assign(text_.substr(token_, at_ - token_ - (selfClosing ? 1 : 0)));
    }
    if (!isValidName(element_.name_)) Fail("Invalid tag name");
    state_ = selfClosing ? State::Done : State::InContent;
    token_ = kNoToken;
  }

  // Takes the byte at hand, a '>' that may end the element among them, and the stretch after it.
  void StepInContent() {
    if (text_[at_] == '>' && text_[at_ - 1] == '/') {
      state_ = State::Done;
      ++at_;
      return;
    }
    if (token_ == kNoToken) token_ = at_;
    size_t next = at_;
    do {
      sawText_ |= !isXmlSpace(text_[next]);
    } while (++next < text_.size() && (markOf(text_[next]) & (kMarker | kClose)) == 0);
    at_ = next;
  }

  void ReadMarkup() {
    if (sawText_ && !document_.mode.skim && element_.text_.empty()) {
      storeDecoded(Token(), [&](std::string_view text) { element_.text_ = text; });
    }
    sawText_ = false;
    token_ = kNoToken;
    at_ + 1 < text_.size() && text_[at_ + 1] == '/' ? ReadEndTag() : ReadChild();
  }

  void ReadEndTag() {
    const size_t close = text_.find('>', at_);
    if (close == std::string_view::npos) Fail("Missing Right Angle Bracket Character");
    at_ = close + 1;
    state_ = State::Done;
  }

  void ReadChild() {
    if (document_.mode.skim) {
      XmlObject skimmed;
      at_ = XmlElementParser(skimmed, at_, document_, level_ + 1).Parse().value_or(text_.size());
      return;
    }
    XmlObject::Children& children = element_.children_;
    XmlObject& child = element_.EmplaceChild();
    std::optional<size_t> next;
    try {
      next = XmlElementParser(child, at_, document_, level_ + 1).Parse();
    } catch (...) {
      children.pop_back();
      throw;
    }
    if (next) {
      child.DropDeclaration();
      at_ = *next;
    } else {
      children.pop_back();
      at_ = text_.size();
    }
  }

  void Begin(State state) {
    state_ = state;
    token_ = at_;
  }

  std::string_view Token() const { return text_.substr(token_, at_ - token_); }

  [[noreturn]] void Fail(const std::string& message) const {
    // A line feed is position 1 of the line that it starts.
    const std::string_view seen = text_.substr(0, at_ < text_.size() ? at_ + 1 : at_);
    const size_t lineStart = seen.rfind('\n');
    const size_t position = seen.size() - (lineStart != std::string_view::npos ? lineStart : 0);
    // A child read in its place shows as the element on its own that it is until it is done.
    const std::string dump =
        level_ == document_.level ? element_.ToString() : XmlObject(element_).ToString();
    const std::string text = "XML Parsing Error (line " +
                             std::to_string(1 + std::ranges::count(seen, '\n')) + ", position " +
                             std::to_string(position) + ") " + message + dump;
    debugPrintf("XML:'%s'\n", std::string(text_.substr(start_)).c_str());
    debugHook();
    throw std::runtime_error(text);
  }

  static constexpr size_t kNoToken = std::string_view::npos;

  XmlObject& element_;
  const Document& document_;
  const std::string_view text_;
  const int32_t level_;
  const size_t start_;
  size_t at_;
  State state_ = State::BeforeElement;
  size_t token_ = kNoToken;  ///< Where the name, value or text being read began.
  std::string_view attributeName_;
  const size_t firstAttribute_;
  const bool skimmed_;  ///< Only the top element's attributes are read when skimming.
  std::map<std::string, size_t, NoCaseOrder> attributePlaces_;
  uint64_t nameLengths_ = 0;  ///< The `lengthBit`s of the names read.
  char quote_ = '\0';
  bool valueIsValid_ = true;  ///< No byte of the value read so far is one that XML does not allow.
  bool sawText_ = false;
  size_t openComments_ = 0;
};

std::optional<size_t> XmlObject::Parse(std::string_view text, int32_t level, XmlParseMode mode) {
  const XmlElementParser::Document document{text, level, mode};
  return XmlElementParser(*this, 0, document, level).Parse();
}

}  // namespace comprobe
