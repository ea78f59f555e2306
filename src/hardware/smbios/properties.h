#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "common/xml/xmlobject.h"

// The "property" elements of the SMBIOS tree. Captions and descriptions are written as given, so
// the caller translates them. Decoders reach these through `StructureWriter`.

namespace comprobe {

/// `text` unchanged, or the translated "Not available" when it holds nothing but blanks.
std::string NotAvailableIfBlank(std::string text);
std::string ULongToString(uint32_t number);

/// A property's value or raw form as it is shown: a number in decimal, a text through
/// `NotAvailableIfBlank`. The default stands for "none".
class PropertyText {
 public:
  PropertyText() : PropertyText(std::string_view()) {}
  PropertyText(const std::convertible_to<std::string_view> auto& text)
      : text_(NotAvailableIfBlank(std::string(std::string_view(text)))) {}
  /// Keeps a text that the caller has just made, without a copy.
  PropertyText(std::string&& text) : text_(NotAvailableIfBlank(std::move(text))) {}
  PropertyText(uint32_t number) : text_(ULongToString(number)) {}

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

/// Appends a property with "name", "caption", "value", "description" (unless empty) and "raw".
void AddPropertyElement(XmlObject& parent, std::string_view name, std::string_view caption,
                        std::string_view description, const PropertyText& value,
                        const PropertyText& raw);

void AddStringProperty(XmlObject& parent, std::string_view name, std::string_view caption,
                       std::string_view value);
void AddStringPropertyWithRaw(XmlObject& parent, std::string_view name, std::string_view caption,
                              std::string_view value, const PropertyText& raw);
void AddNumberProperty(XmlObject& parent, std::string_view name, std::string_view caption,
                       uint32_t value);

/// Four, eight and sixteen upper-case digits, and an "h".
void AddHexWordProperty(XmlObject& parent, std::string_view name, std::string_view caption,
                        uint16_t value);
void AddHexDwordProperty(XmlObject& parent, std::string_view name, std::string_view caption,
                         uint32_t value);
void AddHexQwordProperty(XmlObject& parent, std::string_view name, std::string_view caption,
                         uint64_t value);

/// Entry `index` of `strings`, else the translated "Undetermined"; the raw form is the index.
void AddStringByIndexProperty(XmlObject& parent, std::string_view name, std::string_view caption,
                              std::span<const std::string_view> strings, uint32_t index);

/// The plain forms of `XmlObject`, which convert nothing and write no "raw".
void MarkSmbiosPropertyKind(XmlObject& element, PropertyKind kind);
void AddVendorNameProperty(XmlObject& parent, std::string_view value);

/// The texts of `AddHexWordProperty` and its kin, for values that are not always a number. A number
/// too large for its digits gets more of them.
std::string hexByteText(uint32_t value);
std::string hexWordText(uint32_t value);
std::string hexDwordText(uint32_t value);
std::string hexQwordText(uint64_t value);

void ReverseBytes(std::span<uint8_t> bytes);

}  // namespace comprobe
