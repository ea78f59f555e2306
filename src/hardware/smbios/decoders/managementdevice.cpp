#include "common/xml/vocabulary.h"
#include "hardware/smbios/decoders/decoders.h"
#include "hardware/smbios/structurewriter.h"

namespace comprobe {
namespace {

// clang-format off
constexpr CodeName kDeviceTypes[] = {
    {0x00, ""},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, verbatim("National Semiconductor LM75")},
    {0x04, verbatim("National Semiconductor LM78")},
    {0x05, verbatim("National Semiconductor LM79")},
    {0x06, verbatim("National Semiconductor LM80")},
    {0x07, verbatim("National Semiconductor LM81")},
    {0x08, verbatim("Analog Devices ADM9240")},
    {0x09, verbatim("Dallas Semiconductor DS1780")},
    {0x0A, verbatim("Maxim 1617")},
    {0x0B, verbatim("Genesys GL518SM")},
    {0x0C, verbatim("Winbond W83781D")},
    {0x0D, verbatim("Holtek HT82h791")},
};

constexpr CodeName kAddressTypes[] = {
    {0x00, ""},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "I/O Port"},
    {0x04, "Memory"},
    {0x05, "SM Bus"},
};
// clang-format on

}  // namespace

void DecodeSmbiosType34(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::managementDevice, "Management Device");
  out.String(0x04, vocab::mgmtDeviceDescription, "Management Device Description");
  out.Named(byteAt(0x05), vocab::mgmtDeviceType, "Management Device Type", kDeviceTypes);
  out.HexDword(dwordAt(0x06), vocab::mgmtDeviceAddress, "Management Device Address");
  out.Named(byteAt(0x0A), vocab::mgmtDeviceAddressType, "Management Device Address Type",
            kAddressTypes);
  out.AppendTo(parent);
}

void DecodeSmbiosType35(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::mgmtDeviceComponent, "Management Device Component");
  out.String(0x04, vocab::mgmtDevComponentDescription, "Management Device Component Description");
  out.HexWord(wordAt(0x05), vocab::mgmtDeviceHandle, "Management Device Handle");
  out.HexWord(wordAt(0x07), vocab::mgmtDevComponentHandle, "Management Device Component Handle");
  out.HexWord(wordAt(0x09), vocab::mgmtDevThresholdHandle, "Management Device Threshold Handle");
  out.AppendTo(parent);
}

}  // namespace comprobe
