#include <cstring>
#include <optional>

#include "common/files/files.h"
#include "common/xml/characters.h"
#include "common/xml/scrambler.h"
#include "common/xml/xmlobject.h"

namespace comprobe {
namespace {

// The file's plain text up to its first zero byte.
std::optional<std::string> readText(const std::string& path, XmlFileForm form) {
  std::optional<std::string> text = readWholeFile(path);
  if (!text || text->empty() || text->front() == '\0') return std::nullopt;
  if (form == XmlFileForm::Scrambled) unscrambleText(*text);
  text->resize(std::strlen(text->c_str()));
  return text;
}

bool writeText(const std::string& path, std::string text, XmlFileForm form) {
  if (form == XmlFileForm::Scrambled) scrambleText(text);
  return writeWholeFile(path, text);
}

struct Document {
  size_t begin;
  size_t end;
  XmlObject top;
};

// Skims the documents of `text` up to number `last`, or all of them when that is negative.
std::vector<Document> skimDocuments(std::string_view text, int last) {
  std::vector<Document> documents;
  for (size_t at = 0; last < 0 || std::ssize(documents) <= last;) {
    XmlObject top;
    const std::optional<size_t> length = top.Parse(text.substr(at), 0, {.skim = true});
    if (!length) break;
    documents.push_back({at, at + *length, std::move(top)});
    at += *length;
  }
  return documents;
}

std::optional<Document> findDocument(std::string_view text, int index) {
  if (index < 0) return std::nullopt;
  std::vector<Document> documents = skimDocuments(text, index);
  if (std::ssize(documents) <= index) return std::nullopt;
  return std::move(documents.back());
}

bool loadIndex(XmlObject& element, const std::string& text, int index) {
  element.SetName("xmlIndex");
  if (index < 0) {
    for (Document& document : skimDocuments(text, index)) element.AddChild(std::move(document.top));
  } else if (auto document = findDocument(text, index)) {
    element.AddChild(std::move(document->top));
  }
  return !element.children().empty();
}

}  // namespace

bool XmlObject::Load(const std::string& path, XmlFileForm form, bool indexMode, int index) {
  std::optional<std::string> text = readText(path, form);
  if (!text) return false;
  while (!text->empty() && isXmlSpace(text->back())) text->pop_back();

  Clear();
  parent_ = nullptr;
  if (indexMode) return loadIndex(*this, *text, index);
  if (index < 0) {
    Parse(*text);
    return true;
  }
  const auto document = findDocument(*text, index);
  if (document) {
    Parse(std::string_view(*text).substr(document->begin));
  }
  return document.has_value();
}

bool XmlObject::Save(const std::string& path, XmlFileForm form) const {
  return writeText(path, ToString(), form);
}

bool XmlObject::RemoveDocument(const std::string& path, int index, XmlFileForm form) {
  const std::optional<std::string> text = readText(path, form);
  const auto document = text ? findDocument(*text, index) : std::nullopt;
  if (!document) return false;

  size_t rest = document->end;
  while (rest < text->size() && isXmlSpace((*text)[rest])) ++rest;
  return writeText(path, text->substr(0, document->begin) + text->substr(rest), form);
}

}  // namespace comprobe
