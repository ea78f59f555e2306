#include <string>

#include "common/text/format.h"
#include "common/xml/vocabulary.h"
#include "hardware/smbios/structurewriter.h"
#include "hardware/sysid/oem/oemdecoders.h"

namespace comprobe {
namespace {

constexpr size_t kFirstAdapter = 0x04;
constexpr size_t kAdapterSize = 8;

std::string macAddressText(ByteView address) {
  std::string text;
  for (const uint8_t byte : address) text += stringPrintf(text.empty() ? "%02X" : "-%02X", byte);
  return text;
}

void writeAdapters(const SmbiosStructure& structure, StructureWriter& out, const char* countName,
                   Label countCaption, Label numberCaption) {
  const uint32_t count = structure.CountEntries(kFirstAdapter, kAdapterSize);
  out.Add(countName, countCaption, count);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t adapter = kFirstAdapter + i * kAdapterSize;
    out.Add(vocab::macEmbDev, numberCaption, i + 1);
    // Not PCI's split after bit 2: bit 3 is shown with the function, so the device is always even.
    out.Text(byteAt(adapter).Bits(4, 7), vocab::macDev, "Device",
             [](uint8_t half) { return ULongToString(2 * half); });
    out.Decimal(byteAt(adapter).Bits(0, 3), vocab::macFcn, "Function");
    out.Decimal(byteAt(adapter + 1), vocab::macBus, "Bus Address");
    out.Add(vocab::macMacAdr, "MAC Address",
            macAddressText(structure.formatted().Clip(adapter + 2, 6)));
  }
}

}  // namespace

void DecodeSmbiosType194(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::SuperIOEnableDisable, "Superio Enable/Disable Features");
  const auto port = [&](int bit, const char* name, Label caption) {
    out.Flag(byteAt(0x04).Bit(bit), name, caption, "Enabled", "Disabled");
  };
  port(0, vocab::SerialAEnabled, "Serial Port A Enabled Flag");
  port(1, vocab::SerialBEnabled, "Serial Port B Enabled Flag");
  port(2, vocab::ParallelEnabled, "Parallel Port Enabled Flag");
  port(3, vocab::FloppyEnabled, "Floppy Port Enabled Flag");
  out.AppendTo(parent);
}

void DecodeSmbiosType209(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::vxMACAddress209, "MAC Address - Embedded NICs");
  writeAdapters(structure, out, vocab::numberOfEmbeddedNICs, "Number of Embedded NICs",
                "Embedded NIC #");
  out.AppendTo(parent);
}

void DecodeSmbiosType221(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::vxiSCSIMACAddress221, "MAC Address - Embedded iSCSI NICs");
  writeAdapters(structure, out, vocab::numberOfEmbeddediSCSINICs, "Number of Embedded iSCSI NICs",
                "Embedded iSCSI NIC #");
  out.AppendTo(parent);
}

void DecodeSmbiosType224(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::TpmInfo, "TPM Info");
  out.Decimal(byteAt(0x04), vocab::TpmStatus, "TPM Status");
  out.AppendTo(parent);
}

void DecodeSmbiosType228(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::I2CSegmentMapping, "I2C Segment Mapping");
  out.Decimal(byteAt(0x04), vocab::SegmentNumber, "I2C Segment Number");
  out.Decimal(byteAt(0x0C), vocab::SegmentInformation, "Segment Information Status");
  out.Decimal(byteAt(0x06), vocab::I2CMuxAddress, "I2C Segment Mux Address");
  out.Decimal(byteAt(0x0B), vocab::ParentSegment, "I2C Parent Segment");
  out.Decimal(byteAt(0x05), vocab::I2CMuxType, "I2C Segment Mux Type");
  out.AppendTo(parent);
}

}  // namespace comprobe
