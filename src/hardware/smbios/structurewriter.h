#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/xml/xmlobject.h"
#include "hardware/smbios/namelist.h"
#include "hardware/smbios/properties.h"
#include "hardware/smbios/structure.h"

namespace comprobe {

/// Names `element` "structure" and sets "refnum", "name", "type", "caption" and "handle". The name
/// is `key` followed by the handle; `caption` is translated already.
void WriteSmbiosStructureHeader(XmlObject& element, const SmbiosStructure& structure,
                                std::string_view caption, std::string_view key, uint8_t type);

/// Builds the element of one structure, one property to a line of the decoder:
///
///     StructureWriter out(structure, vocab::chassis, "System Enclosure or Chassis");
///     out.String(0x04, vocab::manufacturer, "Manufacturer");
///     out.Named(byteAt(0x05).Bits(0, 6), vocab::type, "Enclosure Type", kEnclosureTypes);
///     out.AppendTo(parent);
///
/// A property whose field does not lie wholly inside the formatted area is left out, so a decoder
/// needs no length test to be safe.
///
/// `describe` turns a field's value into its text, and translates what needs translating. It may
/// answer an empty `std::optional` to leave the property out.
class StructureWriter {
 public:
  StructureWriter(const SmbiosStructure& structure, std::string_view key, Label caption);

  /// The string whose number is the byte at `offset`.
  void String(size_t offset, std::string_view name, Label caption);
  void String(size_t offset, std::string_view name, Label caption, auto describe) {
    if (const auto text = structure_.String(offset)) AddIfAny(name, caption, describe(*text), {});
  }

  template <typename T>
  void Decimal(SmbiosField<T> field, std::string_view name, Label caption, Label description = "") {
    if (const auto value = structure_.Read(field)) {
      AddPropertyElement(element_, name, caption.Text(), description.Text(), *value, {});
    }
  }

  /// As "002Ah", for a byte too.
  template <typename T>
  void HexWord(SmbiosField<T> field, std::string_view name, Label caption) {
    if (const auto value = structure_.Read(field)) {
      AddHexWordProperty(element_, name, caption.Text(), *value);
    }
  }

  /// As "0000002Ah".
  void HexDword(SmbiosField<uint32_t> field, std::string_view name, Label caption);

  /// The code's name, else the translated "Undetermined". The raw form is the code.
  template <typename T>
  void Named(SmbiosField<T> field, std::string_view name, Label caption, NameList names) {
    if (const auto code = structure_.Read(field)) AddNamed(name, caption, names, *code);
  }

  /// One text for a set bit and another for a clear one.
  template <typename T>
  void Flag(SmbiosField<T> field, std::string_view name, Label caption, Label set, Label clear) {
    Text(field, name, caption, [&](T bit) { return (bit != 0 ? set : clear).Text(); });
  }

  template <typename T>
  void Text(SmbiosField<T> field, std::string_view name, Label caption, auto describe) {
    if (const auto value = structure_.Read(field)) AddIfAny(name, caption, describe(*value), {});
  }

  /// Like `Text`, with the field's value as the raw form.
  template <typename T>
  void TextWithRaw(SmbiosField<T> field, std::string_view name, Label caption, auto describe) {
    if (const auto value = structure_.Read(field)) {
      AddIfAny(name, caption, describe(*value), *value);
    }
  }

  /// A property whose value, a text or a number, the decoder has worked out itself.
  void Add(std::string_view name, Label caption, const PropertyText& value,
           const PropertyText& raw = {});

  /// For what is not a property: a further attribute, a nested element.
  XmlObject& element() { return element_; }

  /// Hands the element over; the last call on a writer.
  void AppendTo(XmlObject& parent) { parent.AddChild(std::move(element_)); }

 private:
  void AddIfAny(std::string_view name, Label caption, std::optional<std::string> value,
                const PropertyText& raw);
  void AddNamed(std::string_view name, Label caption, NameList names, uint32_t code);

  const SmbiosStructure& structure_;
  XmlObject element_;
};

}  // namespace comprobe
