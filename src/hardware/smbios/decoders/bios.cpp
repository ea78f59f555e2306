#include "common/text/format.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "hardware/smbios/decoders/decoders.h"
#include "hardware/smbios/structurewriter.h"

namespace comprobe {
namespace {

constexpr auto kCharacteristics = dwordAt(0x0A);
constexpr auto kCharacteristicsNotSupported = kCharacteristics.Bit(3);
constexpr auto kExtension1 = byteAt(0x12);
constexpr auto kExtension2 = byteAt(0x13);

struct Feature {
  int bit;
  const char* name;
  Label caption;
  Label set = "Yes";
  Label clear = "No";
};

// Front ends match on these names, the misspelt ones too.
constexpr Feature kFeatures[] = {
    {4, vocab::isa_support, "ISA support"},
    {5, vocab::mca_support, "MCA support"},
    {6, vocab::eisa_support, "EISA support"},
    {7, vocab::pci_support, "PCI support"},
    {8, vocab::pcmcia_support, "PC Card (PCMCIA) support"},
    {9, vocab::pnp_support, "PNP support"},
    {10, vocab::apm_support, "APM support"},
    {11, vocab::bios_upgradeable, "BIOS Upgradeable"},
    {12, vocab::bios_shadowing, "BIOS shadowing", "Allowed", "Not Allowed"},
    {13, vocab::vl_vesa_support, "VL-VESA support"},
    {14, vocab::escd_support, "ESCD support"},
    {15, vocab::cd_boot_support, "Boot from CD support"},
    {16, vocab::boot_select_support, "Selectable boot support"},
    {17, vocab::bios_rom_socketed, "BIOS ROM socketed"},
    {18, vocab::pcmcia_boot_support, "Boot from PC Card (PCMCIA) support"},
    {19, vocab::edd_support, "EDD support"},
    {20, vocab::nec_9800_floppy_support, "Japanese floppy for NEC 9800 1.2 MB support (int 13h)"},
    {21, vocab::toshiba_floppy_support, "Japanese floppy for Toshiba 1.2 MB support (int 13h)"},
    {22, vocab::floppy_5_25_360kb_support, "5.25\"/ 360 KB floppy services support (int 13h)"},
    {23, vocab::floppy_5_25_1_25mb_support, "5.25\"/1.2 MB floppy services support (int 13h)"},
    {24, vocab::floppy_3_5_720kb_support, "3.5\"/720 KB floppy services support (int 13h)"},
    {25, vocab::floppy_3_5_2_88mb_support, "3.5\"/2.88 MB floppy services support (int 13h)"},
    {26, vocab::print_screen_support, "Print screen service support (int 5h)"},
    {27, vocab::keyboard_8042_support, "8042 keyboard services support"},
    {28, vocab::serial_support, "Serial services support"},
    {29, vocab::printer_support, "Printer services support"},
    {30, vocab::cga_video_support, "CGA/mono video services support"},
    {31, vocab::nec_pc98_support, "NEC PC-98"},
};

constexpr Feature kExtension1Features[] = {
    {0, vocab::acpi_support, "ACPI support"},
    {1, vocab::usb_legacy_support, "USB legacy support"},
    {2, vocab::agp_support, "AGP support"},
    {3, vocab::i20_support, "I2O boot support"},
    {4, vocab::ls_120_boot_support, "LS-120 boot support"},
    {5, vocab::atapi_drive_boot_support, "ATAPI Zip drive boot support"},
    {6, vocab::ieee1394_support, "IEEE 1394 boot support"},
    {7, vocab::smart_battery_support, "Smart battery support"},
};

constexpr Feature kExtension2Features[] = {
    {0, vocab::bios_boot_specs_support, "BIOS boot specification support"},
    {1, vocab::network_boot_support, "Function key-initiated network boot support"},
    {2, vocab::target_distribution_support, "Targeted content distribution support"},
};

void addFeatures(XmlObject& holder, std::optional<uint32_t> bits,
                 std::span<const Feature> features) {
  if (!bits) return;
  for (const Feature& feature : features) {
    const bool isSet = bitRange(*bits, feature.bit, feature.bit) != 0;
    AddStringProperty(holder, feature.name, feature.caption.Text(),
                      (isSet ? feature.set : feature.clear).Text());
  }
}

void DecodeBiosCharacteristics(StructureWriter& out, const SmbiosStructure& structure) {
  const std::optional<uint32_t> notSupported = structure.Read(kCharacteristicsNotSupported);
  if (!notSupported) return;
  if (*notSupported != 0) {
    out.Add(vocab::bioscharacteristics, "Characteristics", translate("Not Supported"));
    return;
  }

  XmlObject& nested = out.element().AddChild(XmlObject::Named(vocab::structure));
  nested.SetAttribute(vocab::name, vocab::bioscharacteristics);
  nested.SetAttribute(vocab::caption, translate("Characteristics"));

  // The holder has no name and so writes no tags: in the text its properties are the element's own.
  XmlObject& holder = nested.AddChild(XmlObject());
  addFeatures(holder, structure.Read(kCharacteristics), kFeatures);
  addFeatures(holder, structure.Read(kExtension1), kExtension1Features);
  addFeatures(holder, structure.Read(kExtension2), kExtension2Features);
}

std::string describeRomSize(uint8_t lastBlock) {
  constexpr int kKilobytesPerBlock = 64;
  return stringPrintf("%iK Bytes", (lastBlock + 1) * kKilobytesPerBlock);
}

}  // namespace

void DecodeSmbiosType0(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::biosInfo, "BIOS Information");
  out.Text(byteAt(0x09), vocab::size, "Size", describeRomSize);
  out.Text(kCharacteristics, vocab::characteristicBytes, "BIOS Characteristics",
           [](uint32_t bits) { return stringPrintf("0x%Xh", bits); });
  if (smbiosVersion() >= SmbiosVersion{2, 3}) {
    out.HexWord(kExtension1, vocab::characteristicBytesExtension,
                "BIOS Characteristics Extension Byte 1");
    out.HexWord(kExtension2, vocab::characteristicBytesExtension,
                "BIOS Characteristics Extension Byte 2");
  }
  DecodeBiosCharacteristics(out, structure);
  out.String(0x04, vocab::vendor, "Vendor");
  out.String(0x05, vocab::biosVersion, "BIOS Version");
  out.String(0x08, vocab::biosReleaseDate, "BIOS Release Date");
  out.AppendTo(parent);
}

}  // namespace comprobe
