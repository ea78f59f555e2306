#include "hardware/smbios/structure.h"

namespace comprobe {
namespace {

SmbiosVersion& currentVersion() {
  static constinit SmbiosVersion version;
  return version;
}

}  // namespace

SmbiosVersion smbiosVersion() { return currentVersion(); }

void SetSmbiosVersion(uint8_t major, uint8_t minor) { currentVersion() = {major, minor}; }

SmbiosStringSet::SmbiosStringSet(std::string_view text) : entries_(1) {
  while (entries_.size() <= UINT8_MAX) {
    const size_t end = text.find('\0');
    if (end == std::string_view::npos) {
      unfinished_ = text;
      return;
    }
    std::string_view entry = text.substr(0, end);
    while (entry.ends_with(' ')) entry.remove_suffix(1);
    entries_.push_back(entry);
    text.remove_prefix(end + 1);
  }
}

std::string_view SmbiosStringSet::operator[](size_t number) const {
  if (number < entries_.size()) return entries_[number];
  return number == entries_.size() ? unfinished_ : std::string_view();
}

std::optional<SmbiosStructure> SmbiosStructure::First(ByteView table) {
  const std::optional<Header> header = table.Read<Header>();
  if (!header || header->length < sizeof(Header) || header->length > table.size()) {
    return std::nullopt;
  }

  constexpr std::string_view kEndOfStrings("\0\0", 2);
  std::string_view rest = table.Clip(header->length).Chars();
  const size_t end = rest.find(kEndOfStrings);
  if (end == std::string_view::npos) {
    // The structure takes what is left, and the table's last byte stands for its closing zero.
    if (!rest.empty()) rest.remove_suffix(1);
    return SmbiosStructure(*header, table, rest);
  }

  // The first of the two zeros also ends the last string, if there is one.
  return SmbiosStructure(*header, table.Clip(0, header->length + end + kEndOfStrings.size()),
                         rest.substr(0, end == 0 ? 0 : end + 1));
}

std::optional<std::string_view> SmbiosStructure::String(size_t offset) const {
  const std::optional<uint8_t> number = Read(byteAt(offset));
  if (!number) return std::nullopt;
  return strings_[*number];
}

uint32_t SmbiosStructure::CountEntries(size_t offset, size_t size) const {
  return static_cast<uint32_t>(formatted().Clip(offset).size() / size);
}

}  // namespace comprobe
