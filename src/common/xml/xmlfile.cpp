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
  const char* begin;
  const char* end;
  XmlObject top;
};

// Skims the documents of `text` up to number `last`, or all of them when that is negative.
std::vector<Document> skimDocuments(const std::string& text, int last) {
  std::vector<Document> documents;
  for (const char* at = text.c_str(); last < 0 || std::ssize(documents) <= last;) {
    XmlObject top;
    const char* end = top.Parse(at, nullptr, /*lenientNames=*/false, /*skim=*/true);
    if (end == nullptr) break;
    documents.push_back({at, end, std::move(top)});
    at = end;
  }
  return documents;
}

std::optional<Document> findDocument(const std::string& text, int index) {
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
    Parse(text->c_str());
    return true;
  }
  const auto document = findDocument(*text, index);
  if (document) Parse(document->begin);
  return document.has_value();
}

bool XmlObject::Save(const std::string& path, XmlFileForm form) const {
  return writeText(path, ToString(), form);
}

bool XmlObject::RemoveDocument(const std::string& path, int index, XmlFileForm form) {
  const std::optional<std::string> text = readText(path, form);
  const auto document = text ? findDocument(*text, index) : std::nullopt;
  if (!document) return false;

  const char* rest = document->end;
  while (isXmlSpace(*rest)) ++rest;
  return writeText(path, std::string(text->c_str(), document->begin) + rest, form);
}

}  // namespace comprobe
