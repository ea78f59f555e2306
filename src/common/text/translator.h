#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "common/text/format.h"

// Every text shown to a user is written in English and passed through `translate`. Translations
// come from the language files "<base>.<language>.xml" of the current directory. Nothing here
// locks: the front end starts and loads the translator before it runs commands.

namespace comprobe {

/// A key and its translation, which is empty while it is pending. The address stays valid until the
/// next `initializeTranslator`, also when the translation arrives.
using LanguageText = std::pair<const std::string, std::string>;

/// Builds the empty tables of the inactive translator. A row of the load-time list.
void createTranslatorTables();

/// Makes the translator and the error catalogue active and empty. Once asked for, the conversion of
/// translations from UTF-8 to Shift-JIS stays on.
void initializeTranslator(std::string_view language, bool convertToShiftJis);

/// The language code; empty while the translator is not active.
std::string translatorLanguage();

/// Adds the texts of a language file; the first definition of a key wins. A missing file adds
/// nothing, a malformed one raises the parser's error.
void loadLanguageTexts(const std::string& base);

/// Loads the language file and then the error catalogue of `base`.
void loadMessageCatalogue(const std::string& base);

/// The key's translation, else the key. The active translator turns apostrophes into backquotes.
std::string translate(std::string_view key);

/// printf with the translation of `key` as the format. A translation whose conversions are not
/// those of the key, in order, could crash the process; the key is used in its place.
COMPROBE_PRINTF(1, 2) std::string translatePrintf(const char* key, ...);

/// The entry of a translated key. Null for any other key, and while the translator is not active.
const LanguageText* lookupLanguageText(std::string_view key);

/// The entry that a later language file may fill. Null while the translator is not active.
const LanguageText* reservePendingText(std::string_view key);

}  // namespace comprobe
