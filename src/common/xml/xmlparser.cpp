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
#include <cstring>
#include <map>
#include <stdexcept>

#include "common/debug/debuglog.h"
#include "common/text/strings.h"
#include "common/xml/characters.h"
#include "common/xml/xmlobject.h"

namespace comprobe {
namespace {

constexpr std::string_view kCommentOpen = "<!--";
constexpr std::string_view kCommentClose = "-->";

bool startsWith(const char* text, std::string_view prefix) {
  return *text == prefix.front() && std::strncmp(text, prefix.data(), prefix.size()) == 0;
}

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

struct NoCaseOrder {
  bool operator()(std::string_view a, std::string_view b) const { return compareNoCase(a, b) < 0; }
};

}  // namespace

/// Scans one element. A child gets a parser of its own.
class XmlElementParser {
 public:
  struct Document {
    const char* start;
    bool lenientNames;
    bool skim;
  };

  XmlElementParser(XmlObject& element, const char* start, const Document& document, int32_t level)
      : element_(element), document_(document), level_(level), start_(start), at_(start) {}

  const char* Parse() {
    if (level_ >= XmlObject::kMaxDepth) Fail("Elements nested too deeply");
    while (state_ != State::Done && *at_ != '\0') {
      if (!SkipComment()) Step();
    }
    if (state_ == State::BeforeElement) return nullptr;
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

  bool SkipComment() {
    if (startsWith(at_, kCommentOpen)) {
      ++openComments_;
      at_ += kCommentOpen.size();
    } else if (startsWith(at_, kCommentClose)) {
      if (openComments_ > 0) --openComments_;
      at_ += kCommentClose.size();
    } else if (openComments_ > 0) {
      ++at_;
    } else {
      return false;
    }
    return true;
  }

  // Consumes at least the character at hand.
  void Step() {
    if (state_ == State::BeforeElement) return StepBeforeElement();
    if (state_ == State::InContent) return *at_ == '<' ? ReadMarkup() : StepInContent();
    if (*at_ == '>') {
      CloseStartTag();
    } else if (state_ == State::BeforeName || state_ == State::InName) {
      ScanName(*at_);
    } else if (!document_.skim || level_ == 0) {
      ScanAttribute(*at_);
    }
    ++at_;
  }

  void StepBeforeElement() {
    if (startsWith(at_, "<?")) return ReadInstruction();
    if (*at_ == '<') {
      state_ = State::BeforeName;
    } else if (!isXmlSpace(*at_)) {
      Fail("Left angle bracket character expected");
    }
    ++at_;
  }

  void ReadInstruction() {
    const char* close = std::strstr(at_, "?>");
    if (close == nullptr) Fail("Missing end tag: <?");
    const std::string instruction(at_, close);
    if (isDeclaration(instruction)) {
      element_.declaration_ = XmlObject("<" + instruction.substr(2) + "/>").attributes_;
    } else {
      element_.instructions_.push_back(instruction + "?>");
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
      if (c != quote_) return;
      StoreAttribute(unescapeXml(Token().substr(1)));
      state_ = State::BeforeAttribute;
    } else if (state_ == State::InAttributeName) {
      if (c == '=' || isXmlSpace(c)) EndAttributeName(c);
    } else if (!isXmlSpace(c)) {
      ScanAttributePunctuation(c);
    }
  }

  // `SetAttribute` without its search, which would take minutes over a tag of a few megabytes.
  void StoreAttribute(std::string_view value) {
    XmlObject::Attributes& attributes = element_.attributes_;
    const auto [place, isNew] = attributePlaces_.try_emplace(attributeName_, attributes.size());
    if (isNew) attributes.emplace_back(attributeName_, "");
    attributes[place->second].SetValue(validXmlPrefix(value));
  }

  void EndAttributeName(char c) {
    attributeName_ = Token();
    if (!document_.lenientNames && !isValidName(attributeName_)) {
      Fail("Invalid attribute name: " + attributeName_);
    }
    state_ = c == '=' ? State::BeforeQuote : State::BeforeEquals;
  }

  // Front ends match on the spelling and the line feeds of these messages.
  void ScanAttributePunctuation(char c) {
    if (state_ == State::BeforeAttribute) {
      if (c != '/') Begin(State::InAttributeName);
    } else if (state_ == State::BeforeEquals) {
      if (c != '=') {
        Fail(std::string("Equal chracter expected: ") + c + " attribute value: " + attributeName_ +
             " tag value: " + element_.name_);
      }
      state_ = State::BeforeQuote;
    } else {
      if (c != '"' && c != '\'') {
        Fail(std::string("Single or double quote expected: ") + c +
             " attribute: " + attributeName_ + " tag value: " + element_.name_ + "\n\n\n");
      }
      quote_ = c;
      Begin(State::InValue);
    }
  }

  void CloseStartTag() {
    const bool selfClosing = at_[-1] == '/';
    if (state_ == State::InName) element_.name_.assign(token_, selfClosing ? at_ - 1 : at_);
    if (!isValidName(element_.name_)) Fail("Invalid tag name");
    state_ = selfClosing ? State::Done : State::InContent;
    token_ = nullptr;
  }

  void StepInContent() {
    if (*at_ == '>' && at_[-1] == '/') state_ = State::Done;
    if (token_ == nullptr) token_ = at_;
    sawText_ |= !isXmlSpace(*at_);
    ++at_;
  }

  void ReadMarkup() {
    if (sawText_ && !document_.skim && element_.text_.empty()) {
      element_.text_ = unescapeXml(Token());
    }
    sawText_ = false;
    token_ = nullptr;
    at_[1] == '/' ? ReadEndTag() : ReadChild();
  }

  void ReadEndTag() {
    const char* close = std::strchr(at_, '>');
    if (close == nullptr) Fail("Missing Right Angle Bracket Character");
    at_ = close + 1;
    state_ = State::Done;
  }

  void ReadChild() {
    XmlObject child;
    const char* next = XmlElementParser(child, at_, document_, level_ + 1).Parse();
    at_ = next != nullptr ? next : at_ + std::strlen(at_);
    if (next != nullptr && !document_.skim) element_.AddChild(std::move(child));
  }

  void Begin(State state) {
    state_ = state;
    token_ = at_;
  }

  std::string_view Token() const { return {token_, at_}; }

  [[noreturn]] void Fail(const std::string& message) const {
    // A line feed is position 1 of the line that it starts.
    const std::string_view seen(document_.start, *at_ != '\0' ? at_ + 1 : at_);
    const size_t lineStart = seen.rfind('\n');
    const size_t position = seen.size() - (lineStart != std::string_view::npos ? lineStart : 0);
    const std::string text = "XML Parsing Error (line " +
                             std::to_string(1 + std::ranges::count(seen, '\n')) + ", position " +
                             std::to_string(position) + ") " + message + element_.ToString();
    debugPrintf("XML:'%s'\n", start_);
    debugHook();
    throw std::runtime_error(text);
  }

  XmlObject& element_;
  const Document& document_;
  const int32_t level_;
  const char* const start_;
  const char* at_;
  State state_ = State::BeforeElement;
  const char* token_ = nullptr;  ///< Where the name, value or text being read began.
  std::string attributeName_;
  std::map<std::string, size_t, NoCaseOrder> attributePlaces_;
  char quote_ = '\0';
  bool sawText_ = false;
  size_t openComments_ = 0;
};

const char* XmlObject::Parse(const char* text, const XmlObject* parent, bool lenientNames,
                             bool skim) {
  const XmlElementParser::Document document{text, lenientNames, skim};
  return XmlElementParser(*this, text, document, parent != nullptr ? parent->depth_ + 1 : 0)
      .Parse();
}

}  // namespace comprobe
