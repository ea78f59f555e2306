#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/debug/debuglog.h"
#include "common/xml/vocabulary.h"
#include "hardware/smbios/structurewriter.h"
#include "hardware/sysid/oem/oemdecoders.h"
#include "vm/osi/environment.h"

namespace comprobe {
namespace {

constexpr CodeName kFirmwareTypes[] = {
    {0, verbatim("")},
    {1, verbatim("systemROM")},
    {2, verbatim("redundantSystemROM")},
    {3, verbatim("systemROMBootblock")},
    {4, verbatim("powerManagementControllerFirmware")},
    {5, verbatim("powerManagementControllerFirmwareBootLoader")},
    {6, verbatim("QKChassisFirmware")},
    {7, verbatim("QKChassisFirmwareBootLoader")},
    {8, verbatim("cpldVersion")},
    {9, verbatim("meFirmware")},
    {10, verbatim("OEMDate")},
};

// Firmware that is not fitted reports the version "0.0".
auto versionOr(const char* absent) {
  return [absent](std::string_view text) { return std::string(text == "0.0" ? absent : text); };
}

// Six words, and then the numbers of the six strings that caption them.
void writePalRevisions(const SmbiosStructure& structure, StructureWriter& out) {
  constexpr int kCount = 6;
  for (int i = 0; i < kCount; ++i) {
    const auto revision = structure.Read(wordAt(0x0A + 2 * i));
    const auto caption = structure.String(0x16 + i);
    if (!revision || !caption || *revision == 0) continue;
    out.Add(stringPrintf("PALRevision%d", i + 1), verbatim(*caption),
            stringPrintf("0x%02X", bitRange(*revision, 0, 7)));
  }
}

enum class VersionFormat : uint8_t { None = 0, Bootleg = 1, Nibbles = 2, FiveWords = 3 };

std::optional<std::string> bootlegVersion(ByteView data) {
  const auto bootleg = data.U8(0);
  const auto version = data.U8(1);
  if (!bootleg || !version) return std::nullopt;
  const uint8_t number = bitRange(*version, 0, 6);
  if (bitRange(*bootleg, 7, 7) == 0) return stringPrintf("0x%x", number);
  return stringPrintf("Version 0x%x Bootleg 0x%x", number, bitRange(*bootleg, 0, 6));
}

std::optional<std::string> nibbleVersion(ByteView data) {
  const auto version = data.U8(0);
  if (!version) return std::nullopt;
  return stringPrintf("%x.%x", bitRange(*version, 4, 7), bitRange(*version, 0, 3));
}

std::optional<std::string> fiveWordVersion(ByteView data) {
  const auto words = data.Read<std::array<uint16_t, 5>>();
  if (!words) return std::nullopt;
  const auto [first, second, third, fourth, fifth] = *words;
  return stringPrintf("%x.%x.%x.%x.%x", first, second, third, fourth, fifth);
}

std::optional<std::string> binaryVersion(uint8_t format, ByteView data) {
  switch (static_cast<VersionFormat>(format)) {
    case VersionFormat::Bootleg:
      return bootlegVersion(data);
    case VersionFormat::Nibbles:
      return nibbleVersion(data);
    case VersionFormat::FiveWords:
      return fiveWordVersion(data);
    case VersionFormat::None:
      debugPrintf("Version data format type 0, No format is available\n");
      return std::nullopt;
  }
  debugPrintf("Unknown version data format type: %x\n", format);
  return std::nullopt;
}

}  // namespace

void DecodeSmbiosType193(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::OtherRomInfo, "Other ROM Info");
  out.Decimal(byteAt(0x01), vocab::Length, "Length");
  out.Decimal(byteAt(0x04), vocab::RedROMInstalled, "Redundant ROM Installed");
  out.String(0x05, vocab::RedRomDate, "Redundant System ROM");
  out.String(0x06, vocab::BootBlockRomDate, "System ROM Bootblock");
  if (structure.length() >= 0x09) {
    out.String(0x07, vocab::OemBinaryFilename, "OEM ROM Binary Filename");
    out.String(0x08, vocab::OemBinaryDate, "OEM ROM Binary Date");
  }
  if (structure.length() >= 0x0A) {
    out.String(0x09, vocab::PowerPicRevision, "Power Management Controller Firmware",
               versionOr("Not Available"));
    if (dvmIsFactory() && structure.length() == 0x1C) writePalRevisions(structure, out);
  }
  out.AppendTo(parent);
}

void DecodeSmbiosType203(const SmbiosStructure& structure, XmlObject& parent) {
  constexpr size_t kFirst = 0x04;
  constexpr size_t kSize = 2;
  const uint32_t count = structure.CountEntries(kFirst, kSize);
  if (count == 0) return;

  StructureWriter out(structure, vocab::tarvoUpgradeMigrationPathRomInfo,
                      "Upgrade Migration Path ROM Info");
  out.Add(vocab::numberOfRomFamilies, "Number of ROM Families", count);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t family = kFirst + i * kSize;
    out.Decimal(byteAt(family), vocab::majorVersion, "Major Version");
    out.Decimal(byteAt(family + 1), vocab::minorVersion, "Minor Version");
  }
  out.AppendTo(parent);
}

void DecodeSmbiosType216(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::fwVersionIndicator, "Version Indicator Record");
  out.Named(wordAt(0x04), vocab::firmwareType, "Firmware Type", kFirmwareTypes);
  out.String(0x06, vocab::firmwareName, "Firmware Name");
  if (structure.Read(byteAt(0x07)) != 0) {
    out.String(0x07, vocab::firmwareVersion, "Firmware Version", versionOr("N/A"));
  } else {
    out.Text(byteAt(0x08), vocab::firmwareVersion, "Firmware Version", [&](uint8_t format) {
      return binaryVersion(format, structure.formatted().Clip(0x09));
    });
  }
  out.AppendTo(parent);
}

void DecodeSmbiosType218(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::VXQSMBIOSRecordInvalidation218,
                      "SMBIOS invalidation record");
  out.AppendTo(parent);
}

}  // namespace comprobe
