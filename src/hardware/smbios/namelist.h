#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace comprobe {

/// A text for people. It is translated when it is shown, unless `verbatim` made it.
class Label {
 public:
  constexpr Label(const char* key) : key_(key) {}
  friend constexpr Label verbatim(std::string_view text);

  std::string Text() const;

 private:
  constexpr Label(std::string_view key, bool translated) : key_(key), translated_(translated) {}

  std::string_view key_;
  bool translated_ = true;
};

/// A label that reads the same in every language. `text` must outlive it.
constexpr Label verbatim(std::string_view text) { return {text, false}; }

/// A row of a name list: the name of one code, or of a run of codes.
struct CodeName {
  constexpr CodeName(uint32_t code, Label label) : CodeName(code, code, label) {}
  constexpr CodeName(uint32_t firstCode, uint32_t lastCode, Label label)
      : first(firstCode), last(lastCode), name(label) {}

  uint32_t first;
  uint32_t last;
  Label name;
};

/// A code with an empty name is known and has nothing to say; a code without a row is not known.
using NameList = std::span<const CodeName>;

std::optional<std::string> nameOfCode(NameList names, uint32_t code);

/// The names of the set bits, lowest first, in a list whose codes are bit numbers. Bits without a
/// row are passed over.
std::string namesOfBits(NameList names, uint32_t bits, std::string_view separator);

/// A name list that is translated once, and stays in that language.
class KeptNameList {
 public:
  KeptNameList() = default;
  KeptNameList(const KeptNameList&) = delete;
  KeptNameList& operator=(const KeptNameList&) = delete;

  /// Does nothing when the list is filled already.
  void Fill(NameList names);
  NameList names() const { return rows_; }

 private:
  std::vector<std::string> texts_;
  std::vector<CodeName> rows_;
};

/// The lists that are filled on their first use and last as long as the process.
struct SmbiosDecoderNameLists {
  KeptNameList memorySpeeds;
  KeptNameList memoryTypes;
  KeptNameList probeLocations;
  KeptNameList probeStatuses;
};

SmbiosDecoderNameLists& smbiosDecoderNameLists();

/// Builds the four lists, empty. A row of the load-time list.
void createSmbiosDecoderNameLists();

}  // namespace comprobe
