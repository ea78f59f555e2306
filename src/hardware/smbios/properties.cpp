#include "hardware/smbios/properties.h"

#include <algorithm>
#include <utility>

#include "common/text/numbers.h"
#include "common/text/strings.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"

namespace comprobe {
namespace {

bool isBlank(std::string_view text) { return std::ranges::all_of(text, isBlankChar); }

std::string hexWithSuffix(uint64_t value, int digits) {
  std::string text = hexText(value, digits);
  text += 'h';
  return text;
}

}  // namespace

std::string NotAvailableIfBlank(std::string text) {
  if (isBlank(text)) return translate("Not available");
  return text;
}

std::string ULongToString(uint32_t number) { return std::to_string(number); }

void AddPropertyElement(XmlObject& parent, std::string_view name, std::string_view caption,
                        std::string_view description, const PropertyText& value,
                        const PropertyText& raw) {
  // Only a language that has no word for "Not available" makes either text empty.
  if (value.text().empty()) return;

  // Built where it stays, so that its attributes are not moved once more.
  XmlObject& property = parent.AddChild(XmlObject::Named(vocab::property));
  property.SetAttribute(vocab::name, name);
  property.SetAttribute(vocab::caption, caption);
  property.SetAttribute(vocab::value, value.text());
  if (!description.empty()) property.SetAttribute(vocab::description, description);
  if (!raw.text().empty()) property.SetAttribute(vocab::raw, raw.text());
}

void AddStringProperty(XmlObject& parent, std::string_view name, std::string_view caption,
                       std::string_view value) {
  AddPropertyElement(parent, name, caption, {}, value, {});
}

void AddStringPropertyWithRaw(XmlObject& parent, std::string_view name, std::string_view caption,
                              std::string_view value, const PropertyText& raw) {
  AddPropertyElement(parent, name, caption, {}, value, raw);
}

void AddNumberProperty(XmlObject& parent, std::string_view name, std::string_view caption,
                       uint32_t value) {
  AddPropertyElement(parent, name, caption, {}, value, {});
}

void AddHexWordProperty(XmlObject& parent, std::string_view name, std::string_view caption,
                        uint16_t value) {
  AddStringProperty(parent, name, caption, hexWordText(value));
}

void AddHexDwordProperty(XmlObject& parent, std::string_view name, std::string_view caption,
                         uint32_t value) {
  AddStringProperty(parent, name, caption, hexDwordText(value));
}

void AddHexQwordProperty(XmlObject& parent, std::string_view name, std::string_view caption,
                         uint64_t value) {
  AddStringProperty(parent, name, caption, hexQwordText(value));
}

void AddStringByIndexProperty(XmlObject& parent, std::string_view name, std::string_view caption,
                              std::span<const std::string_view> strings, uint32_t index) {
  const std::string value(index < strings.size() ? strings[index] : translate("Undetermined"));
  AddStringPropertyWithRaw(parent, name, caption, value, index);
}

void MarkSmbiosPropertyKind(XmlObject& element, PropertyKind kind) {
  element.MarkPropertyKind(kind);
}

void AddVendorNameProperty(XmlObject& parent, std::string_view value) {
  parent.AddProperty(vocab::vendorName, translate("Vendor Name"), value);
}

std::string hexByteText(uint32_t value) { return hexWithSuffix(value, 2); }

std::string hexWordText(uint32_t value) { return hexWithSuffix(value, 4); }

std::string hexDwordText(uint32_t value) { return hexWithSuffix(value, 8); }

std::string hexQwordText(uint64_t value) { return hexWithSuffix(value, 16); }

void ReverseBytes(std::span<uint8_t> bytes) { std::ranges::reverse(bytes); }

}  // namespace comprobe
