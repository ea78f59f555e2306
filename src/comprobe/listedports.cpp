#include "comprobe/listedports.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "common/xml/vocabulary.h"

namespace comprobe {
namespace {

// Not `parselong`, which raises: one odd device must not end the discovery.
std::optional<int32_t> numberOf(std::string_view digits, int base) {
  int32_t number = 0;
  const char* end = digits.data() + digits.size();
  const auto result = std::from_chars(digits.data(), end, number, base);
  return result.ec == std::errc{} && result.ptr == end ? std::optional(number) : std::nullopt;
}

// "Communications Port (COM12)" gives 12.
std::optional<int32_t> portNumberIn(std::string_view name) {
  constexpr std::string_view kPrefix = "COM";
  for (size_t at = name.find(kPrefix); at != std::string_view::npos; at = name.find(kPrefix)) {
    name.remove_prefix(at + kPrefix.size());
    const std::string_view digits = name.substr(0, name.find_first_not_of("0123456789"));
    if (!digits.empty()) return numberOf(digits, 10);
  }
  return std::nullopt;
}

// A first I/O range of "03f8h-03ffh" gives 3F8h.
std::optional<int32_t> baseAddressOf(const XmlObject& device) {
  const XmlObject* resource = device.FindFirst(vocab::property, "@class='IO'");
  if (resource == nullptr) return std::nullopt;
  const std::string range = resource->GetAttribute(vocab::value);
  const size_t end = range.find("h-");
  return end != std::string::npos ? numberOf(range.substr(0, end), 16) : std::nullopt;
}

}  // namespace

std::vector<ListedPort> listedPorts(const XmlObject& summary) {
  std::vector<ListedPort> ports;
  for (const XmlObject* device : summary.Select(vocab::structure, "@#caption='COM'")) {
    const auto number = portNumberIn(device->GetAttribute(vocab::caption));
    const auto baseAddress = baseAddressOf(*device);
    if (number && baseAddress) ports.push_back({*number, *baseAddress});
  }
  return ports;
}

}  // namespace comprobe
