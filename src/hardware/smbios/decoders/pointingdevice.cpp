/*
 * Writes the type, interface and button count of a built-in pointing device (SMBIOS type 21) as an
 * XML element, with two tables turning codes into names.
 */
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
    {0x03, "Mouse"},
    {0x04, "Track Ball"},
    {0x05, "Track Point"},
    {0x06, "Glide Point"},
    {0x07, "Touch Pad"},
    {0x08, "Touch Screen"},
    {0x09, "Optical Sensor"},
};

// The codes jump from 0x08 to 0xA0, so an entry has to be found by its code and not by its
// position.
constexpr CodeName kInterfaces[] = {
    {0x00, ""},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "Serial"},
    {0x04, "PS/2"},
    {0x05, "Infrared"},
    {0x06, "Interface 06h"},
    {0x07, "Bus Mouse"},
    {0x08, "ADB (Apple Desktop Bus)"},
    {0xA0, "Bus Mouse DB-9"},
    {0xA1, "Bus Mouse micro-DIN"},
    {0xA2, "USB"},
};
// clang-format on

}  // namespace

void DecodeSmbiosType21(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::builtInPointingDevice, "Built-in Pointing Device");
  out.Named(byteAt(0x04), vocab::pointingDeviceType, "Pointing Device Type", kDeviceTypes);
  out.Named(byteAt(0x05), vocab::pointingDeviceInterfaceType, "Pointing Device Interface Type",
            kInterfaces);
  // The count is a single byte but is written in hexadecimal, like a word.
  out.HexWord(byteAt(0x06), vocab::pointingDeviceButtons, "Pointing Device Button Count");
  out.AppendTo(parent);
}

}  // namespace comprobe
