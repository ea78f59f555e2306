#include "common/xml/vocabulary.h"
#include "hardware/smbios/structurewriter.h"
#include "hardware/sysid/oem/oemdecoders.h"

namespace comprobe {

void DecodeSmbiosType210(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::DOVPowerConsumption210, "Power Consumption");
  out.HexWord(wordAt(0x04), vocab::PowerUsage, "Power usage");
  out.HexWord(wordAt(0x06), vocab::PowerUsageLowPstate, "Power usage low P-state");
  out.HexWord(wordAt(0x08), vocab::PowerUsageHighPROCHOT, "Power usage high PROCHOT P-state");
  out.HexWord(wordAt(0x0A), vocab::PowerUsageLowPROCHOT, "Power usage low PROCHOT P-state");
  out.AppendTo(parent);
}

void DecodeSmbiosType219(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::BrevantROMFeatureSupport219, "Brevant ROM Feature support");
  const auto feature = [&](int bit, const char* name, Label caption) {
    out.Flag(byteAt(0x04).Bit(bit), name, caption, "Supported", "Not Supported");
  };
  feature(0, vocab::powerregulatorstatic, "Power Regulator Static Low Power Mode");
  feature(1, vocab::powerregulatordynamic, "Power Regulator Dynamic Power Savings Mode");
  feature(2, vocab::oslevelpowermanagement, "OS Level Power Management");
  feature(3, vocab::xmcPstatemonitoring, "Xmc Pstate Monitoring");
  out.AppendTo(parent);
}

void DecodeSmbiosType230(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::OEMPowerSupply, "OEM PowerSupply");
  out.HexWord(wordAt(0x04), vocab::PowerSupplyHandle, "PowerSupply Handle");
  out.String(0x06, vocab::PowerSupplyManufacturer, "PowerSupply Manufacturer");
  out.String(0x07, vocab::PowerSupplyRevisionLevel, "PowerSupply RevisonLevel");
  out.Decimal(byteAt(0x08), vocab::FRUAccessMethod, "FRU Access Method");
  out.Decimal(byteAt(0x09), vocab::FRUI2CBus, "FRU I2C Bus");
  out.Decimal(byteAt(0x0A), vocab::FRUI2CAddress, "FRU I2C Address");
  out.AppendTo(parent);
}

}  // namespace comprobe
