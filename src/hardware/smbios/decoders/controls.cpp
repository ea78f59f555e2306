#include <array>

#include "common/xml/vocabulary.h"
#include "hardware/smbios/decoders/decoders.h"
#include "hardware/smbios/structurewriter.h"

namespace comprobe {
namespace {

// clang-format off
constexpr CodeName kResetStates[] = {
    {0, "System Reset Disabled"},
    {1, "System Reset Enabled"},
};

constexpr CodeName kBootOptions[] = {
    {0, "Unknown"},
    {1, "Operating System"},
    {2, "System Utilities"},
    {3, "Do Not Reboot"},
};

constexpr CodeName kWatchdogStates[] = {
    {0, "Watchdog Timer Not Present"},
    {1, "Watchdog Timer Present"},
};

constexpr CodeName kStates[] = {
    {0, "Disabled"},
    {1, "Enabled"},
    {2, "Not Implemented"},
    {3, "Unknown"},
};

constexpr CodeName kBootStatuses[] = {
    {0x00, "No Error"},
    {0x01, "No Bootable Media"},
    {0x02, "Normal OS Failed Load"},
    {0x03, "Firmware Detected Hardware Failure"},
    {0x04, "OS Detected Hardware Failure"},
    {0x05, "User Requested Reboot"},
    {0x06, "System Security Violation"},
    {0x07, "Previously Requested Image"},
    {0x08, "Watchdog Expired Reboot"},
    {0x09, "Reserved"},
};
// clang-format on

// Some bits of a byte that holds several settings. The list names each value that they can have.
struct Setting {
  int firstBit;
  int lastBit;
  Label label;
  NameList names;
};

constexpr Setting kResetCapabilities[] = {
    {0, 0, "", kResetStates},
    {1, 2, "Boot Option: ", kBootOptions},
    {3, 4, "Boot Option on Limit: ", kBootOptions},
    {5, 5, "", kWatchdogStates},
};

constexpr Setting kSecuritySettings[] = {
    {0, 1, "Front Panel Reset Status: ", kStates},
    {2, 3, "Administrator Password Status: ", kStates},
    {4, 5, "Keyboard Password Status: ", kStates},
    {6, 7, "Power-on Password Status: ", kStates},
};

constexpr Setting kConnections[] = {
    {0, 0, "Inbound Connection: ", kStates},
    {1, 1, "Outbound Connection: ", kStates},
};

auto listOf(std::span<const Setting> settings) {
  return [settings](uint8_t byte) {
    std::string text;
    for (const Setting& setting : settings) {
      if (!text.empty()) text += ", ";
      text += setting.label.Text();
      text +=
          nameOfCode(setting.names, bitRange(byte, setting.firstBit, setting.lastBit)).value_or("");
    }
    return text;
  };
}

// A nibble above 9 gives one of the characters that follow the digits, so FFh, "any", reads "??".
std::string BcdByteToText(uint8_t byte, char separator) {
  std::string text{static_cast<char>('0' + bitRange(byte, 4, 7)),
                   static_cast<char>('0' + bitRange(byte, 0, 3))};
  if (separator != '\0') text += separator;
  return text;
}

using PowerOnTime = std::array<uint8_t, 5>;

std::string powerOnText(const PowerOnTime& time) {
  std::string text;
  for (size_t i = 0; i < time.size(); ++i) {
    text += BcdByteToText(time[i], i + 1 < time.size() ? '/' : '\0');
  }
  return text;
}

}  // namespace

void DecodeSmbiosType23(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::autoSystemReset, "Automatic System Reset");
  out.TextWithRaw(byteAt(0x04), vocab::resetCapabilities, "Reset Capabilities",
                  listOf(kResetCapabilities));
  out.HexWord(wordAt(0x05), vocab::resetCount, "Reset Count");
  out.HexWord(wordAt(0x07), vocab::resetLimit, "Reset Limit");
  out.HexWord(wordAt(0x09), vocab::resetTimerInterval, "Reset Timer Interval");
  out.HexWord(wordAt(0x0B), vocab::resetTimeout, "Reset Timeout");
  out.AppendTo(parent);
}

void DecodeSmbiosType24(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::hardwareSecurity, "Hardware Security");
  out.TextWithRaw(byteAt(0x04), vocab::hardwareSecuritySettings, "Hardware Security Settings",
                  listOf(kSecuritySettings));
  out.AppendTo(parent);
}

void DecodeSmbiosType25(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::systemPowerControls, "System Power Controls");
  if (const auto time = structure.formatted().Read<PowerOnTime>(0x04)) {
    out.Add(vocab::nextScheduledPowerOn, "Next Scheduled Power-on Month, Day, Hour, Minute, Second",
            powerOnText(*time));
  }
  out.AppendTo(parent);
}

void DecodeSmbiosType30(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::outOfBandRemoteAccess, "Out-of-band Remote Access");
  out.String(0x04, vocab::remoteAccessMfg, "Remote Access Facility Manufacturer");
  out.TextWithRaw(byteAt(0x05), vocab::remoteAccessConnections, "Remote Access Connections",
                  listOf(kConnections));
  out.AppendTo(parent);
}

void DecodeSmbiosType31(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter(structure, vocab::bootIntegrityServices, "Boot Integrity Services")
      .AppendTo(parent);
}

void DecodeSmbiosType32(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::SystemBootInfo, "System Boot Information");
  out.Named(byteAt(0x0A), vocab::BootStatus, "Boot Status", kBootStatuses);
  out.AppendTo(parent);
}

}  // namespace comprobe
