#include "common/xml/vocabulary.h"
#include "hardware/smbios/decoders/decoders.h"
#include "hardware/smbios/structurewriter.h"

namespace comprobe {

void DecodeSmbiosType11(const SmbiosStructure& structure, XmlObject& parent) {
  // A lone OEM string is the product id. Any more are another maker's, and are not shown.
  if (structure.Read(byteAt(0x04)) != 1) return;

  StructureWriter out(structure, vocab::productID, "Product ID Information");
  out.Add(vocab::productID, "Product ID", structure.strings()[1]);
  out.AppendTo(parent);
}

void DecodeSmbiosType12(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::sysConfigOptions, "System Configuration Options");
  const size_t count = structure.Read(byteAt(0x04)).value_or(0);
  for (size_t number = 1; number <= count; ++number) {
    out.Add(vocab::sysConfigOptionStrings, "System Configuration Option Strings",
            structure.strings()[number]);
  }
  out.AppendTo(parent);
}

void DecodeSmbiosType13(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::biosLanguage, "BIOS Language Information");
  out.Decimal(byteAt(0x04), vocab::installableLanguages, "Installable Languages");
  out.String(0x15, vocab::currentLanguage, "Current Language");
  out.AppendTo(parent);
}

void DecodeSmbiosType14(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::groupAssociations, "Group Associations");
  out.String(0x04, vocab::associationGroupName, "Association Group Name");
  for (size_t item = 0x05; structure.formatted().Has(item, 3); item += 3) {
    out.HexWord(byteAt(item), vocab::associatedItemType, "Associated Item Type");
    out.HexWord(wordAt(item + 1), vocab::associatedItemHandle, "Associated Item Handle");
  }
  out.AppendTo(parent);
}

}  // namespace comprobe
