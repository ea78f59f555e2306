#include "hardware/smbios/tablesources.h"

#include <array>
#include <vector>

#include "common/debug/debuglog.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "hardware/smbios/properties.h"
#include "hardware/smbios/rombuffer.h"
#include "hardware/smbios/walk.h"
#include "vm/osi/wmiclass.h"

namespace comprobe {
namespace {

// The 32-bit entry point, as far as it is read. It is taken on the word of its first anchor: a
// table behind a wrong checksum is still the best that the machine has to tell.
#pragma pack(push, 1)
struct EntryPoint {
  std::array<char, 4> anchor;
  uint8_t checksum;
  uint8_t length;
  SmbiosVersion version;
  uint16_t maxStructureSize;
  uint8_t revision;
  std::array<uint8_t, 11> unread;
  uint16_t tableLength;
  uint32_t tableAddress;
  uint16_t structureCount;
};
#pragma pack(pop)
static_assert(sizeof(EntryPoint) == 0x1E);

struct WmiTable {
  std::vector<uint8_t> bytes;
  SmbiosVersion version;
};

void addVersion(XmlObject& parent, SmbiosVersion version) {
  AddNumberProperty(parent, vocab::majorVersion, translate("Major Version"), version.major);
  AddNumberProperty(parent, vocab::minorVersion, translate("Minor Version"), version.minor);
}

void DecodeSmbiosEntryPoint(const EntryPoint& entry, XmlObject& root) {
  const auto add = [&](const char* name, const char* caption, uint32_t value) {
    AddNumberProperty(root, name, translate(caption), value);
  };
  add(vocab::checksum, "Checksum", entry.checksum);
  add(vocab::entryPointLength, "Entry Point Length", entry.length);
  addVersion(root, entry.version);
  add(vocab::maxStructureSize, "Max Structure Size", entry.maxStructureSize);
  add(vocab::entryPointRev, "Entry Point Revision", entry.revision);
  add(vocab::structTableLen, "Structure Table Length", entry.tableLength);
  add(vocab::structTableAddr, "Structure Table Address", entry.tableAddress);
  add(vocab::structCount, "Structure Count", entry.structureCount);
  SetSmbiosVersion(entry.version.major, entry.version.minor);
}

void ReadSmbiosFromMemory(const EntryPoint& entry, XmlObject& root) {
  static const ROMBuffer rom;
  DecodeSmbiosEntryPoint(entry, root);

  const std::optional<ByteView> inWindow = rom.MapAddress(entry.tableAddress);
  if (inWindow && inWindow->size() >= entry.tableLength) {
    WalkSmbiosTable(inWindow->Clip(0, entry.tableLength), root, entry.structureCount);
    return;
  }

  std::vector<uint8_t> table(entry.tableLength);
  if (ROMBuffer::ReadBlock(table, entry.tableAddress)) {
    WalkSmbiosTable(table, root, entry.structureCount);
  }
}

// The "Size" that WMI states and the array that it delivers may differ; the smaller one counts.
std::vector<uint8_t> tableBytesOf(WmiClass& object) {
  int32_t size = 0;
  object.GetIntProperty("Size", size);
  if (size <= 0) return {};

  std::vector<uint8_t> bytes(size);
  size_t copied = 0;
  object.GetBytesProperty("SMBiosData", bytes, copied);
  bytes.resize(copied);
  return bytes;
}

// What cannot be read stays empty or 0.
WmiTable GetSmbiosTableBytesFromWmi() {
  WmiTable table;
  try {
    WmiClass wmi(R"(\\.\root\wmi)");
    if (wmi.ExecQuery("select * from MSSmBios_RawSMBiosTables") == WmiClass::kOk &&
        wmi.Next() != 0) {
      table.bytes = tableBytesOf(wmi);
      wmi.GetByteProperty("SmbiosMajorVersion", table.version.major);
      wmi.GetByteProperty("SmbiosMinorVersion", table.version.minor);
    }
  } catch (...) {
    debugPrintf("unhandled exception from GetSmbiosTableBytesFromWmi function\n");
  }
  return table;
}

}  // namespace

void PrintSmbios(XmlObject& root) {
  static ROMBuffer rom;
  if (!rom.CopyPhysicalMemory()) return;

  const auto entry = rom.SearchForSignature("_SM_").value_or(ByteView()).Read<EntryPoint>();
  if (!entry) {
    debugPrintf("ROMBuffer SearchForSignature ('_SM_') ... no signature found!\n");
    return;
  }
  debugPrintf("  PrintSmbios() \n");
  ReadSmbiosFromMemory(*entry, root);
}

void ReadSmbiosFromWmi(XmlObject& root) {
  debugPrintf("\n  GetSmbiosTableBytesFromWmi() \n");
  const WmiTable table = GetSmbiosTableBytesFromWmi();
  SetSmbiosVersion(table.version.major, table.version.minor);
  if (table.bytes.empty()) return;

  debugPrintf("\n PrintSmbiosStruct() \n");
  WalkSmbiosTable(table.bytes, root);

  // The holder has no name and so writes no tags: in the text its properties are the root's own.
  addVersion(root.AddChild(XmlObject()), table.version);
}

}  // namespace comprobe
