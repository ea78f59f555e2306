#include <algorithm>
#include <string>
#include <string_view>

#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "hardware/smbios/structurewriter.h"
#include "hardware/sysid/oem/oemdecoders.h"

namespace comprobe {
namespace {

// clang-format off
constexpr CodeName kLcdTypes[] = {
    {0, "Unknown LCD type"},
    {1, "4x16 LCD"},
    {2, "2x20 LCD"},
    {3, 7, "Reserved LCD type"},
};

constexpr CodeName kSystemTypes[] = {
    {0, "Unknown"},
    {1, "Server"},
    {2, "Workstation"},
    {3, "Desktop"},
    {4, "Portable"},
};

constexpr CodeName kHoodStatuses[] = {
    {0, "Disabled"},
    {1, "Notify User"},
    {2, "Reserved"},
    {3, "Setup Password"},
    {4, "Hood Not Supported"},
};
// clang-format on

std::string serverSystemId(std::string_view text) {
  constexpr size_t kPrefixLength = 5;
  constexpr size_t kLongestId = 11;
  return std::string(text.substr(std::min(kPrefixLength, text.size()), kLongestId));
}

void writeSystemType(const SmbiosStructure& structure, StructureWriter& out) {
  const auto code = structure.Read(byteAt(0x0A));
  if (!code) {
    out.Add(vocab::SystemType, "System Type", translate("Server"));
  } else if (const auto name = nameOfCode(kSystemTypes, *code)) {
    out.Add(vocab::SystemType, "System Type", *name, *code);
  } else {
    out.Add(vocab::SystemType, "System Type", translate("Reserved"));
  }
}

}  // namespace

void DecodeSmbiosType195(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::ServerSystemID, "Server System ID");
  out.String(0x04, vocab::ServerSystemID, "Server System ID", serverSystemId);
  out.AppendTo(parent);
}

void DecodeSmbiosType196(const SmbiosStructure& structure, XmlObject& parent) {
  constexpr auto kLcd = byteAt(0x04);
  StructureWriter out(structure, vocab::TarvoSystemInformation, "System Information");
  out.Flag(kLcd.Bit(0), vocab::LcdPresent, "LCD Present Flag", "LCD present",
           "LCD not present or not supported");
  out.Named(kLcd.Bits(1, 3), vocab::LCDType, "LCD Type", kLcdTypes);
  out.Decimal(kLcd.Bits(4, 6), vocab::LcdRevision, "LCD Revision");
  out.Flag(kLcd.Bit(7), vocab::LcdAlertSuppression, "LCD Alert Suppression",
           "LCD Alert Suppression support", "LCD Suppression not supported");
  out.AppendTo(parent);
}

void DecodeSmbiosType198(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::TarvoManagementAgentInformation,
                      "Management Agent Information");
  const auto feature = [&](int bit, const char* name, Label caption) {
    out.Flag(byteAt(0x04).Bit(bit), name, caption, "Yes", "No");
  };
  feature(0, vocab::PowerOnPasswordSupported, "Power On Password Supported");
  feature(1, vocab::NetworkServerModeSupported, "Network Server Mode Supported");
  feature(2, vocab::FloppyBootDisableSupported, "Floppy Boot Disable Supported");
  feature(3, vocab::QuickBlankSupported, "Quick Blank Supported");
  feature(4, vocab::QuickLockSupported, "Quick Lock Supported");
  out.Decimal(wordAt(0x06), vocab::ECCErrorThreshold, "ECC Error Threshold");
  out.Decimal(wordAt(0x08), vocab::ECCWarrantyThresholdInterval,
              "ECC Error Threshold Interval in minutes");
  writeSystemType(structure, out);
  out.AppendTo(parent);
}

void DecodeSmbiosType204(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::SystemRackLocator, "System Rack Locator");
  out.Decimal(wordAt(0x02), vocab::SystemRackLocatorHandle, "System Rack Locator Handle");
  out.String(0x09, vocab::RackName, "Rack Name");
  out.String(0x04, vocab::EnclosureName, "Enclosure Name");
  out.String(0x05, vocab::EnclosureModel, "Enclosure Model");
  out.String(0x06, vocab::EnclosureSystemBay, "Enclosure System Bay");
  out.Decimal(byteAt(0x07), vocab::EnclosureSystemBayQuantity, "Enclosure System Bay Quantity");
  out.Decimal(byteAt(0x08), vocab::EnclosureSystemBaysConsumedBySystem,
              "Enclosure System Bays Consumed By System");
  out.AppendTo(parent);
}

void DecodeSmbiosType207(const SmbiosStructure& structure, XmlObject& parent) {
  constexpr auto kTime = dwordAt(0x05);
  StructureWriter out(structure, vocab::TarvoHoodSensorExtensions207, "Hood Sensor Extensions");
  out.Named(byteAt(0x04), vocab::HOODsensorstatus, "Hood Sensor Status", kHoodStatuses);
  out.Decimal(kTime.Bits(24, 30), vocab::hood_year, "Year");
  out.Decimal(kTime.Bits(20, 23), vocab::hood_month, "Month");
  out.Decimal(kTime.Bits(15, 19), vocab::hood_day, "Day");
  out.Decimal(kTime.Bits(10, 14), vocab::hood_hour, "Hour");
  out.Decimal(kTime.Bits(4, 9), vocab::hood_minute, "Minute");
  out.Text(kTime.Bits(0, 3), vocab::hood_second, "Second",
           [](uint32_t pairs) { return ULongToString(2 * pairs); });
  out.AppendTo(parent);
}

void DecodeSmbiosType222(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::vxFactInfo222, "Interesting Factory Information");
  out.AppendTo(parent);
}

}  // namespace comprobe
