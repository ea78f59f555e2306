#include "common/xml/vocabulary.h"
#include "hardware/smbios/decoders/decoders.h"
#include "hardware/smbios/structurewriter.h"

namespace comprobe {
namespace {

// clang-format off
constexpr CodeName kBoardTypes[] = {
    {0x00, ""},
    {0x01, "Unknown"},
    {0x02, "Other"},
    {0x03, "Server Blade"},
    {0x04, "Connectivity Switch"},
    {0x05, "System Management Module"},
    {0x06, "Processor Module"},
    {0x07, "I/O Module"},
    {0x08, "Memory Module"},
    {0x09, "Daughter Board"},
    {0x0A, "Motherboard"},
    {0x0B, "Processor/Memory Module"},
    {0x0C, "Processor/IO Module"},
    {0x0D, "Interconnect Board"},
};
// clang-format on

}  // namespace

void DecodeSmbiosType2(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, "BOARDINFO", "Base Board Information");
  out.String(0x04, vocab::manufacturer, "Manufacturer");
  out.String(0x05, vocab::product, "Product");
  out.String(0x06, vocab::version, "Version");
  out.String(0x07, vocab::serialNumber, "Serial Number");
  out.String(0x08, vocab::assetTagNumber, "Asset Tag Number");
  out.String(0x0A, vocab::chassisLocation, "Chassis Location");
  out.Named(byteAt(0x0D), vocab::baseBoardType, "System Board", kBoardTypes);
  out.AppendTo(parent);
}

}  // namespace comprobe
