#include "hardware/smbios/structurewriter.h"

#include "common/text/numbers.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"

namespace comprobe {

void WriteSmbiosStructureHeader(XmlObject& element, const SmbiosStructure& structure,
                                std::string_view caption, std::string_view key, uint8_t type) {
  const std::string refnum = hexText(structure.handle(), 4);
  element.SetName(vocab::structure);
  element.SetAttribute(vocab::refnum, refnum);
  element.SetAttribute(vocab::name, std::string(key) + refnum);
  element.SetIntAttribute(vocab::type, type);
  element.SetAttribute(
      vocab::caption, std::string(caption) + " - " + translate("Type") + ' ' + ULongToString(type));
  element.SetAttribute(vocab::handle, hexWordText(structure.handle()));
}

StructureWriter::StructureWriter(const SmbiosStructure& structure, std::string_view key,
                                 Label caption)
    : structure_(structure) {
  WriteSmbiosStructureHeader(element_, structure, caption.Text(), key, structure.type());
}

void StructureWriter::String(size_t offset, std::string_view name, Label caption) {
  if (const auto text = structure_.String(offset)) Add(name, caption, *text);
}

void StructureWriter::HexDword(SmbiosField<uint32_t> field, std::string_view name, Label caption) {
  if (const auto value = structure_.Read(field)) {
    AddHexDwordProperty(element_, name, caption.Text(), *value);
  }
}

void StructureWriter::Add(std::string_view name, Label caption, const PropertyText& value,
                          const PropertyText& raw) {
  AddPropertyElement(element_, name, caption.Text(), {}, value, raw);
}

void StructureWriter::AddIfAny(std::string_view name, Label caption,
                               std::optional<std::string> value, const PropertyText& raw) {
  if (value) Add(name, caption, std::move(*value), raw);
}

void StructureWriter::AddNamed(std::string_view name, Label caption, NameList names,
                               uint32_t code) {
  Add(name, caption, nameOfCode(names, code).value_or(translate("Undetermined")), code);
}

}  // namespace comprobe
