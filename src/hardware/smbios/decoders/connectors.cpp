#include "common/text/format.h"
#include "common/xml/vocabulary.h"
#include "hardware/smbios/decoders/decoders.h"
#include "hardware/smbios/structurewriter.h"
#include "vm/osi/environment.h"

namespace comprobe {
namespace {

// clang-format off
constexpr CodeName kPortTypes[] = {
    {0x00, "None"},
    {0x01, "Parallel Port XT/AT Compatible"},
    {0x02, "Parallel Port PS/2"},
    {0x03, "Parallel Port ECP"},
    {0x04, "Parallel Port EPP"},
    {0x05, "Parallel Port ECP/EPP"},
    {0x06, "Serial Port XT/AT Compatible"},
    {0x07, "Serial Port 16450 Compatible"},
    {0x08, "Serial Port 16550 Compatible"},
    {0x09, "Serial Port 16550A Compatible"},
    {0x0A, "SCSI Port"},
    {0x0B, "MIDI Port"},
    {0x0C, "Joy Stick Port"},
    {0x0D, "Keyboard Port"},
    {0x0E, "Mouse Port"},
    {0x0F, "SSA SCSI"},
    {0x10, "USB"},
    {0x11, "FireWire (IEEE 1394)"},
    {0x12, "PCMCIA Type I"},
    {0x13, "PCMCIA Type II"},
    {0x14, "PCMCIA Type III"},
    {0x15, "Cardbus"},
    {0x16, "Access Bus Port"},
    {0x17, "SCSI II"},
    {0x18, "SCSI Wide"},
    {0x19, "PC-98"},
    {0x1A, "PC-98-Hireso"},
    {0x1B, "PC-H98"},
    {0x1C, "Video Port"},
    {0x1D, "Audio Port"},
    {0x1E, "Modem Port"},
    {0x1F, "Network Port"},
    {0x20, "SATA"},
    {0x21, "SAS"},
    {0xA0, "8251 Compatible"},
    {0xA1, "8251 FIFO Compatible"},
    {0xFF, "Other"},
};

constexpr CodeName kSlotTypes[] = {
    {0x00, ""},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "ISA"},
    {0x04, "MCA"},
    {0x05, "EISA"},
    {0x06, "PCI"},
    {0x07, "PC Card (PCMCIA)"},
    {0x08, "VL-VESA"},
    {0x09, "Proprietary"},
    {0x0A, "Processor Card Slot"},
    {0x0B, "Proprietary Memory Card Slot"},
    {0x0C, "I/O Riser Card Slot"},
    {0x0D, "NuBus"},
    {0x0E, "PCI - 66MHz Capable"},
    {0x0F, "AGP"},
    {0x10, "AGP 2X"},
    {0x11, "AGP 4X"},
    {0x12, "PCI-X"},
    {0x13, "AGP 8X"},
    {0x14, 0x9F, ""},
    {0xA0, "PC-98/C20"},
    {0xA1, "PC-98/C24"},
    {0xA2, "PC-98/E"},
    {0xA3, "PC-98/Local Bus"},
    {0xA4, "PC-98/Card"},
    {0xA5, "PCI Express"},
    {0xA6, "PCI Express 1x"},
    {0xA7, "PCI Express 2x"},
    {0xA8, "PCI Express 4x"},
    {0xA9, "PCI Express 8x"},
    {0xAA, "PCI Express 16x"},
    {0xAB, "PCI Express Gen 2"},
    {0xAC, "PCI Express Gen 2 1x"},
    {0xAD, "PCI Express Gen 2 2x"},
    {0xAE, "PCI Express Gen 2 4x"},
    {0xAF, "PCI Express Gen 2 8x"},
    {0xB0, "PCI Express Gen 2 16x"},
    {0xB1, "PCI Express Gen3"},
    {0xB2, "PCI Express Gen3 1x"},
    {0xB3, "PCI Express Gen3 2x"},
    {0xB4, "PCI Express Gen3 4x"},
    {0xB5, "PCI Express Gen3 8x"},
    {0xB6, "PCI Express Gen3 16x"},
};

constexpr CodeName kLinkSpeeds[] = {
    {0xA5, 0xAA, verbatim("2.5 GT/s")},
    {0xAB, 0xB0, verbatim("5.0 GT/s")},
    {0xB1, 0xB6, verbatim("8.0 GT/s")},
};

constexpr CodeName kBusWidths[] = {
    {0x00, ""},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "8 bit"},
    {0x04, "16 bit"},
    {0x05, "32 bit"},
    {0x06, "64 bit"},
    {0x07, "128 bit"},
    {0x08, "1x"},
    {0x09, "2x"},
    {0x0A, "4x"},
    {0x0B, "8x"},
    {0x0C, "12x"},
    {0x0D, "16x"},
    {0x0E, "32x"},
};

constexpr CodeName kUsages[] = {
    {0x00, "Unknown"},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "Available"},
    {0x04, "In Use"},
    {0x05, 0xFF, "Unknown"},
};
// clang-format on

std::string describeSlotType(uint8_t type) {
  if (const auto name = nameOfCode(kSlotTypes, type)) return *name;
  return stringPrintf("Slot type out of range: (%02Xh)", type);
}

bool hasPciAddress(const SmbiosStructure& slot) {
  constexpr uint16_t kNoBusOrDevice = 0xFFFF;
  return smbiosVersion() >= SmbiosVersion{2, 6} && slot.Read(wordAt(0x0F)) != kNoBusOrDevice;
}

}  // namespace

void DecodeSmbiosType8(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::portInfo, "Port Connector Information");
  out.String(0x04, vocab::internalReferenceDesignator, "Internal Reference Designator");
  out.String(0x06, vocab::externalReferenceDesignator, "External Reference Designator");
  out.Text(byteAt(0x08), vocab::portType, "Port Type",
           [](uint8_t type) { return nameOfCode(kPortTypes, type).value_or(""); });
  out.AppendTo(parent);
}

void DecodeSmbiosType9(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::slotInfo, "System Slot");
  out.String(0x04, vocab::slotDesignation, "Slot Designation");
  out.Text(byteAt(0x05), vocab::slotType, "Slot Type", describeSlotType);
  if (dvmIsFactory()) {
    out.Text(byteAt(0x05), vocab::slotLinkSpeed, "Slot Link Speed",
             [](uint8_t type) { return nameOfCode(kLinkSpeeds, type); });
  }
  out.Named(byteAt(0x06), vocab::slotDataBusWidth, "Slot Data Bus Width", kBusWidths);
  out.Named(byteAt(0x07), "CurrentUsage", "Current Usage", kUsages);
  out.Decimal(wordAt(0x09), vocab::SlotID, "Slot ID");
  if (hasPciAddress(structure)) {
    out.Decimal(byteAt(0x0F), "PCIBus", "PCI Bus");
    out.Decimal(byteAt(0x10).Bits(3, 7), "PCIDev", "PCI Device");
    out.Decimal(byteAt(0x10).Bits(0, 2), "PCIFun", "PCI Function");
  }
  out.AppendTo(parent);
}

}  // namespace comprobe
