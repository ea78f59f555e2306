#include "common/text/translator.h"

#include <algorithm>
#include <map>
#include <vector>

#include "common/errors/errorcatalogue.h"
#include "common/memory/owner.h"
#include "common/text/codepage.h"
#include "common/xml/vocabulary.h"
#include "common/xml/xmlobject.h"

namespace comprobe {
namespace {

using TextTable = std::map<std::string, std::string, std::less<>>;

struct Translator {
  std::string language;
  bool active = false;
  bool convertToShiftJis = false;
  TextTable texts;
  TextTable pending;
};

Translator& translator() {
  static Translator instance;
  return instance;
}

void addText(const std::string& key, std::string value) {
  Translator& state = translator();
  if (key.empty() || value.empty() || state.texts.contains(key)) return;

  // Moving the node keeps its address, so references to the pending text read the translation.
  if (auto node = state.pending.extract(key)) {
    node.mapped() = std::move(value);
    state.texts.insert(std::move(node));
  } else {
    state.texts.emplace(key, std::move(value));
  }
}

// Each conversion specification from its '%' to its conversion character; "%%" is none.
std::vector<std::string_view> conversionsOf(std::string_view format) {
  constexpr std::string_view kModifiers = "0123456789 #$'*+-.IhjlLqtwz";
  std::vector<std::string_view> conversions;
  for (size_t start = format.find('%'); start != std::string_view::npos;) {
    const size_t last = std::min(format.find_first_not_of(kModifiers, start + 1), format.size());
    const std::string_view conversion = format.substr(start, last + 1 - start);
    if (conversion != "%%") conversions.push_back(conversion);
    start = format.find('%', last + 1);
  }
  return conversions;
}

}  // namespace

void createTranslatorTables() { translator(); }

void initializeTranslator(std::string_view language, bool convertToShiftJis) {
  Translator& state = translator();
  state.language = language;
  state.pending.clear();
  state.texts.clear();
  state.convertToShiftJis |= convertToShiftJis;
  state.active = true;
  resetErrorCatalogue();
}

std::string translatorLanguage() { return translator().language; }

void loadLanguageTexts(const std::string& base) {
  const Translator& state = translator();
  // The code comes from the front end and must not lead out of the current directory.
  if (!state.active || state.language.find_first_of("/\\:") != std::string::npos) return;

  XmlObject file;
  file.Load(base + "." + state.language + ".xml");
  for (const XmlObject& entry : file.children()) {
    const std::string value = entry.GetValue(vocab::value);
    addText(entry.GetValue(vocab::key), state.convertToShiftJis ? utf8ToShiftJis(value) : value);
  }
}

void loadMessageCatalogue(const std::string& base) {
  loadLanguageTexts(base);
  loadErrorCatalogue(base);
}

std::string translate(std::string_view key) {
  const LanguageText* entry = lookupLanguageText(key);
  std::string text(entry != nullptr ? entry->second : key);
  if (translator().active) std::ranges::replace(text, '\'', '`');
  return text;
}

std::string translatePrintf(const char* key, ...) {
  const std::string translation = translate(key);
  const bool fits = conversionsOf(translation) == conversionsOf(key);

  va_list arguments;
  va_start(arguments, key);
  const ScopeExit end([&] { va_end(arguments); });
  return stringPrintfList(fits ? translation.c_str() : key, arguments);
}

const LanguageText* lookupLanguageText(std::string_view key) {
  const TextTable& texts = translator().texts;
  const auto entry = texts.find(key);
  return entry != texts.end() ? &*entry : nullptr;
}

const LanguageText* reservePendingText(std::string_view key) {
  Translator& state = translator();
  return state.active ? &*state.pending.try_emplace(std::string(key)).first : nullptr;
}

}  // namespace comprobe
