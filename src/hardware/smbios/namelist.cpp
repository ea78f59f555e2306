#include "hardware/smbios/namelist.h"

#include <bit>
#include <utility>

#include "common/text/translator.h"

namespace comprobe {

std::string Label::Text() const { return translated_ ? translate(key_) : std::string(key_); }

std::optional<std::string> nameOfCode(NameList names, uint32_t code) {
  for (const CodeName& row : names) {
    if (code >= row.first && code <= row.last) return row.name.Text();
  }
  return std::nullopt;
}

std::string namesOfBits(NameList names, uint32_t bits, std::string_view separator) {
  std::string text;
  for (std::string_view before; bits != 0; bits &= bits - 1) {
    if (const auto name = nameOfCode(names, std::countr_zero(bits))) {
      text.append(std::exchange(before, separator)).append(*name);
    }
  }
  return text;
}

void KeptNameList::Fill(NameList names) {
  if (!rows_.empty()) return;

  std::vector<std::string> texts;
  std::vector<CodeName> rows;
  texts.reserve(names.size());  // The rows point into the texts, which therefore must never move.
  for (const CodeName& row : names) {
    rows.emplace_back(row.first, row.last, verbatim(texts.emplace_back(row.name.Text())));
  }
  texts_.swap(texts);
  rows_.swap(rows);
}

SmbiosDecoderNameLists& smbiosDecoderNameLists() {
  static SmbiosDecoderNameLists lists;
  return lists;
}

void createSmbiosDecoderNameLists() { smbiosDecoderNameLists(); }

}  // namespace comprobe
