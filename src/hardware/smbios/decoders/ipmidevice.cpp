#include "common/text/format.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "hardware/smbios/decoders/decoders.h"
#include "hardware/smbios/structurewriter.h"

namespace comprobe {
namespace {

// clang-format off
constexpr CodeName kInterfaceTypes[] = {
    {0x00, "Unknown"},
    {0x01, "KCS: Keyboard Controller Style"},
    {0x02, "SMIC: Server Management Interface Chip"},
    {0x03, "BT: Block Transfer"},
    {0x04, "SSIF: SMBus System Interface"},
    {0x05, 0xFF, "Unspecified"},
};

constexpr CodeName kRegisterSpacings[] = {
    {0, "Successive Byte Boundaries"},
    {1, "32-bit Boundaries"},
    {2, "16-byte Boundaries"},
    {3, "Reserved"},
};
// clang-format on

std::string describeRevision(uint8_t revision) {
  return stringPrintf("%u.%u", bitRange(revision, 4, 7), bitRange(revision, 0, 3));
}

std::string describeStorageAddress(uint8_t address) {
  constexpr uint8_t kNoStorage = 0xFF;
  return address != kNoStorage ? hexByteText(address) : translate("Unavailable");
}

std::string describeInterrupt(uint8_t number) {
  return number != 0 ? ULongToString(number) : translate("Unspecified");
}

}  // namespace

void DecodeSmbiosType38(const SmbiosStructure& structure, XmlObject& parent) {
  constexpr auto kModifier = byteAt(0x10);
  const bool describesInterrupt = structure.Read(kModifier.Bit(3)) == 1;

  StructureWriter out(structure, kPlainStructureKey, "IPMI Device Information");
  out.Text(byteAt(0x04), vocab::InterfaceType, "Interface Type",
           [](uint8_t type) { return nameOfCode(kInterfaceTypes, type); });
  out.Text(byteAt(0x05), vocab::IPMISpecRev, "IPMI Specification Version", describeRevision);
  out.Text(byteAt(0x06), vocab::I2CSlaveAddr, "I2C Slave Address", hexByteText);
  out.Text(byteAt(0x07), vocab::NVStorageDevAddr, "NV Storage Device Address",
           describeStorageAddress);
  // As stored, with the bit that chooses the address space.
  out.Text(qwordAt(0x08), vocab::BaseAddress, "Base Address", hexQwordText);
  out.Flag(byteAt(0x08).Bit(0), vocab::BaseAddressMapping, "Base Address Mapping", "IO", "Memory");
  out.Text(kModifier.Bits(6, 7), vocab::RegisterSpacing, "Register Spacing",
           [](uint8_t spacing) { return nameOfCode(kRegisterSpacings, spacing); });
  if (describesInterrupt) {
    out.Flag(kModifier.Bit(1), vocab::IntrPolarity, "Interrupt Polarity", "Active High",
             "Active Low");
    out.Flag(kModifier.Bit(0), vocab::IntrTrigMode, "Interrupt Trigger Mode", "Level", "Edge");
  }
  out.Text(byteAt(0x11), vocab::IntNumber, "Interrupt Number", describeInterrupt);
  out.AppendTo(parent);
}

}  // namespace comprobe
