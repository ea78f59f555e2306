/*
 * Checks single SMBIOS fields at their special values, and the rules that tie fields to a version,
 * a length, another field, a language or the factory setting. Tables of stored numbers and
 * expected texts go through expectShown, which decodes one structure for each number and compares
 * one property; "(absent)" stands for a property that the decoder left out. Other tests build
 * their records by hand where several fields must agree, and use decodeTable where errors or
 * several structures matter. Language, debug and factory settings have to be made before the
 * decoding that is meant to see them.
 */
#include <gmock/gmock.h>

#include "common/debug/debuglog.h"
#include "tests/support/files.h"
#include "tests/support/platform.h"
#include "tests/support/smbios.h"

namespace comprobe::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

// The highest offset in the tables below is 0x26, and eight bytes stored there reach up to 0x2D,
// so every store fits whole.
constexpr uint8_t kLongEnough = 0x30;

// What the property shows for each number stored at `offset`, in a structure that is otherwise 0.
struct FieldCases {
  uint8_t type;
  size_t offset;
  // Need not be the field at the offset. For type 5, a number stored at 0x0E sets the slot count,
  // which decides where the enabled correcting capabilities are read.
  const char* property;
  std::vector<std::pair<uint64_t, const char*>> shown;
};

// Each number gets a fresh record, so no case sees the bytes of another. The version holds for the
// whole call, which is why types 5 and 6 are kept in calls of their own that pass 2.0.
void expectShown(std::initializer_list<FieldCases> fields, SmbiosVersion version = {2, 7}) {
  for (const auto& [type, offset, property, shown] : fields) {
    for (const auto& [stored, text] : shown) {
      // Always writes eight bytes, low byte first, however wide the field is. A case can set
      // neighbours this way: 0xFFFF at 0x0F of a slot fills the bus and also the device and
      // function byte at 0x10, while 0x00FF leaves the latter 0.
      const SmbiosRecord record = SmbiosRecord(type, kLongEnough).Qword(offset, stored);
      // std::hex comes after the type, so the type prints in decimal and only the stored number in
      // hexadecimal.
      EXPECT_EQ(shownValue(decode(record, version), property), text)
          << "type " << +type << ", " << property << " of " << std::hex << stored;
    }
  }
}

// clang-format off
TEST(SmbiosValues, SystemAndChassis) {
  // The BIOS size counts from zero in steps of 64K, so 0xFF means 256 * 64 = 16384K. The records
  // have no strings, hence string number 9 is as unavailable as 0. The top bit of the chassis type
  // is masked off: 0x97 becomes 0x17, or 23.
  expectShown({
      {0, 0x09, "size", {{0x00, "64K Bytes"}, {0xFF, "16384K Bytes"}}},
      {0, 0x04, "vendor", {{0, "Not available"}, {9, "Not available"}}},
      {1, 0x18, "wakeType", {{0x06, "Power Switch"}, {0x09, "(absent)"}}},
      {2, 0x0D, "baseBoardType", {{0x00, "Not available [0]"}, {0x0E, "Undetermined [14]"}}},
      {3, 0x05, "type", {{0x97, "Rack Mount Chassis [23]"}, {0x1F, "Not available [31]"},
                         {0x23, "Undetermined [35]"}}},
      {11, 0x04, "productID", {{1, "Not available"}, {0, "(absent)"}, {2, "(absent)"}}},
  });
}

TEST(SmbiosValues, ProcessorAndCache) {
  // With its top bit set, the voltage byte holds tenths of a volt in the other seven: 0x8C gives
  // 12, or 1.2 V. Otherwise its bits name fixed voltages, and several at once mean a configurable
  // one. Cache sizes count in 64K steps when bit 15 is set, so 0x8002 is 128KB and 0xFFFF is 32767
  // * 64 = 2097088KB. They are scaled by 1000, not 1024, which makes that 2097MB.
  expectShown({
      {4, 0x06, "family", {{0x02, "Unknown"}, {0xEF, "AMD Sempron M"}, {0xB4, "Other (B4h)"}}},
      {4, 0x11, "cpuvoltage", {{0x8C, "1.2 V"}, {0xE4, "10.0 V"}, {0x01, "5 V"}, {0x04, "2.9 V"},
                               {0x03, "Configurable Voltage"}, {0x07, "Configurable Voltage"},
                               {0x00, "Unknown"}, {0x0A, "Unknown"}}},
      {4, 0x12, "externalClock", {{0, "Unknown"}}},
      {4, 0x18, "socketPopulated", {{0x40, "true"}, {0xBF, "false"}}},
      {4, 0x1A, "l1cache", {{0xFFFF, "(absent)"}}},
      {4, 0x26, "cpu64BitEnabled", {{0x0004, "Yes"}, {0x0002, "No"}}},
      {7, 0x05, "enableBit", {{0x0080, "Enabled [1]"}}},
      {7, 0x05, "location", {{0x0020, "External [1]"}}},
      {7, 0x05, "socketed", {{0x0008, "Socketed [1]"}}},
      {7, 0x07, "maxCacheSize", {{0, "0.0KB"}, {1000, "1000KB"}, {1001, "1.0MB"}, {1536, "1.5MB"},
                                 {0x7FFF, "33MB"}, {0xFFFF, "2097MB"}}},
      {7, 0x09, "installedCacheSize", {{0, "Not Installed [0]"}, {0x8002, "128KB [128]"}}},
      {7, 0x0B, "supportedSRAM", {{0x81, "Other "}, {0x0180, "Not available"}}},
      {7, 0x0F, "cacheSpeed", {{0, "Unknown"}}},
  });
}

TEST(SmbiosValues, MemoryControllerAndModule) {
  // Sizes are powers of two in megabytes: 30 gives 2^30 MB, or 1048576GB, and in 0x89 the top bit
  // means double-bank and the 9 means 512MB. The enabled capabilities follow two bytes for each
  // slot, at 0x0F + 2 * count. 0x0100 stored at 0x0E means no slots and a 1 at 0x0F; 0xFF means
  // 255 slots, which puts the byte far beyond the structure.
  expectShown({
      {5, 0x05, "errCorrectingCapability", {{0x0C, "None [12]"}, {0x40, "Not available [64]"},
                                            {0, "(absent)"}}},
      {5, 0x08, "maxMemoryModuleSize", {{0, "Unknown"}, {30, "1048576GB"}, {31, "Unknown"}}},
      {5, 0x09, "supportedSpeeds", {{0x0020, "Not available [32]"}, {0, "(absent)"}}},
      {5, 0x0E, "enabledErrCorrectingCapabilities", {{0x0100, "Other [1]"}, {0xFF, "(absent)"}}},
      {6, 0x06, "currentMemSpeed", {{0, "(absent)"}}},
      {6, 0x09, "installedMemSize", {{0x89, "double-bank connection, Size Value 512MB"},
                                     {0xFF, "Not installed"}, {0x7D, "Not determinable"}}},
      {6, 0x0B, "errStatus", {{0x08, "Not available [8]"}}},
  }, {2, 0});
}

TEST(SmbiosValues, MemoryArraysDevicesAndErrors) {
  // Capacities are in kilobytes and are cut, not rounded, so 1536 shows as 1 MB. Bit 15 of a
  // device size switches from megabytes to kilobytes: 0x8200 is 512 Kilobytes. The mark for an
  // unknown address depends on the width: 0x80000000 is unknown in type 18 but an ordinary address
  // in the 64-bit fields of type 33.
  expectShown({
      {16, 0x04, "location", {{0x20, "Not available [32]"}, {0xA1, "PC-98/C24 add-on card [161]"},
                              {0xA4, "Undetermined [164]"}}},
      {16, 0x07, "maxCapacity", {{1023, "1023 KB [1023]"}, {1536, "1 MB [1536]"},
                                 {0x100000, "1 GB [1048576]"}, {0x80000000, "Unknown"}}},
      {17, 0x08, "totalWidth", {{0xFFFF, "Unknown [65535]"}}},
      {17, 0x0C, "size", {{0, "Not Installed [0000h]"}, {0xFFFF, "Unknown [FFFFh]"},
                          {0x8200, "512 Kilobytes [8200h]"}}},
      {17, 0x10, "deviceLocator", {{0, "Unknown"}}},
      {17, 0x15, "speed", {{0, "0 MHz [0]"}}},
      {17, 0x20, "cfgMemClockSpeed", {{0, "Unknown [0]"}}},
      {18, 0x07, "vendorECCSyndrome", {{0, "Unknown"}}},
      {18, 0x0B, "memArrayErrAddress", {{0x80000000, "Unknown"}, {0xA0000, "000A0000"}}},
      {18, 0x13, "errorResolution", {{0x80000000, "Unknown"}}},
      {33, 0x13, "devErrorAddress", {{0x8000000000000000, "Unknown"},
                                     {0x80000000, "0000000080000000"}}},
  });
}

TEST(SmbiosValues, ConnectorsAndDevices) {
  expectShown({
      {8, 0x08, "portType", {{0x22, "Not available"}, {0xFF, "Other"}}},
      {9, 0x05, "slotType", {{0x14, "Not available"}, {0xB6, "PCI Express Gen3 16x"},
                             {0xB7, "Slot type out of range: (B7h)"}}},
      {9, 0x05, "slotLinkSpeed", {{0xA5, "(absent)"}}},
      {9, 0x0F, "PCIBus", {{0x00FF, "255"}, {0xFFFF, "(absent)"}}},
      {9, 0x10, "PCIFun", {{0x0F, "7"}}},
      {10, 0x04, "deviceType", {{0x83, "Enabled, Video [131]"}, {0x00, "Disabled,  [0]"},
                                {0x8A, "Enabled, invalid (0ah) [138]"}}},
      {21, 0x05, "pointingDeviceInterfaceType", {{0x09, "Undetermined [9]"}, {0xA2, "USB [162]"}}},
      {25, 0x04, "nextScheduledPowerOn", {{0x58592331FF, "?\?/31/23/59/58"}}},
      {38, 0x04, "InterfaceType", {{0x05, "Unspecified"}}},
      {38, 0x05, "IPMISpecRev", {{0xA3, "10.3"}}},
      {38, 0x07, "NVStorageDevAddr", {{0xFF, "Unavailable"}}},
      {38, 0x08, "BaseAddressMapping", {{0xCA3, "IO"}}},
      {38, 0x10, "RegisterSpacing", {{0x40, "32-bit Boundaries"}}},
      {38, 0x10, "IntrPolarity", {{0x0A, "Active High"}, {0x09, "Active Low"}}},
      {38, 0x10, "IntrTrigMode", {{0x0A, "Edge"}, {0x09, "Level"}}},
      {38, 0x11, "IntNumber", {{0, "Unspecified"}}},
  });
}

TEST(SmbiosValues, ProbesAndControls) {
  // 0xE4 is 11 10 01 00 in pairs of bits, so the four security settings show each of the four
  // states once, from the lowest pair up. Probe bytes keep the status in the top three bits and
  // the location in the lower five: 0x6B is status 3 and location 11. Type 28 knows more locations
  // than type 26, so 0x0F is valid there.
  expectShown({
      {23, 0x04, "resetCapabilities",
       {{0xFB, "System Reset Enabled, Boot Option: Operating System, "
               "Boot Option on Limit: Do Not Reboot, Watchdog Timer Present [251]"}}},
      {24, 0x04, "hardwareSecuritySettings",
       {{0xE4, "Front Panel Reset Status: Disabled, Administrator Password Status: Enabled, "
               "Keyboard Password Status: Not Implemented, "
               "Power-on Password Status: Unknown [228]"}}},
      {26, 0x05, "probeLocationAndStatus",
       {{0x6B, "Location: Add-in Card, Status: OK [107]"},
        {0xEC, "Location: invalid (0ch), Status: invalid (07h) [236]"}}},
      {26, 0x06, "probeMaximumValue", {{0x8000, "Unknown"}}},
      {28, 0x05, "probeLocationAndStatus",
       {{0xAF, "Location: Drive Back Plane, Status: Critical [175]"}}},
      {27, 0x06, "devTypeAndStatus", {{0x70, "Device Type: Active Cooling, Status: OK [112]"}}},
  });
}
// clang-format on

TEST(SmbiosValues, FieldsAppearWithTheirVersionOrLength) {
  const struct {
    uint8_t type;
    const char* property;
    // The smallest length at which the property appears, used with the oldest version that has it.
    uint8_t length;
    SmbiosVersion version;
    // One byte less than length. This is not always the end of the field itself: cacheSpeed lies
    // at 0x0F and attributes at 0x1B, yet they wait for lengths of 0x13 and 0x21.
    uint8_t shorter;
    // Left empty, like version, in the rows where only the length counts.
    SmbiosVersion older;
  } cases[] = {
      {0, "characteristicBytesExtension", 0x13, {2, 3}, 0x12, {2, 2}},
      {1, "skuNumber", 0x1A, {2, 4}, 0x19, {2, 3}},
      {4, "cpuCoreCount", 0x24, {2, 5}, 0x23, {2, 4}},
      {9, "PCIDev", 0x11, {2, 6}, 0x10, {2, 5}},
      {7, "cacheSpeed", 0x13, {}, 0x12},
      {17, "attributes", 0x21, {}, 0x20},
  };
  for (const auto& [type, property, length, version, shorter, older] : cases) {
    SCOPED_TRACE(property);
    // The records are all zero after the header, so the property may well say that its value is
    // unknown; it only has to be there.
    EXPECT_NE(shownValue(decode({type, length}, version), property), "(absent)");
    EXPECT_NE(shownValue(decode({type, length}, {3, 0}), property), "(absent)");
    // Changes the length alone, and the last check changes the version alone, so each condition is
    // shown to be enough to hide the field.
    EXPECT_EQ(shownValue(decode({type, shorter}, version), property), "(absent)");
    // Without versions both members are equal, and the check below would contradict the first one.
    if (older == version) continue;
    EXPECT_EQ(shownValue(decode({type, length}, older), property), "(absent)");
  }
}

TEST(SmbiosValues, ObsoleteMemoryStructuresLeaveNoTraceFromVersion21) {
  const sim::Bytes table = sim::SmbiosTable{{{5, 0x10}, {6, 0x0C}}}.bytes();
  EXPECT_EQ(decodeTable(table, {2, 0}).children().size(), 2U);
  // Not even a raw dump may take the place of these structures, so the root has no children at
  // all.
  EXPECT_TRUE(decodeTable(table, {2, 1}).children().empty());
  EXPECT_TRUE(decodeTable(table, {3, 0}).children().empty());
}

// The feature list goes by length only. It is decoded here as 2.2, where the raw extension bytes
// are not yet shown as properties of their own, and still takes in their bits.
TEST(SmbiosValues, BiosFeaturesEndWithTheBytesThatTheStructureHas) {
  const auto features = [](uint8_t length) {
    // Bits 4, 12 and 31 of the double word at 0x0A are the three features that always appear. The
    // word puts 01 at 0x12 for ACPI and 04 at 0x13 for targeted distribution; the shorter lengths
    // end before one or both of these bytes.
    const SmbiosRecord bios =
        SmbiosRecord(0, length).String(0x04, "Acme").Dword(0x0A, 0x80001010).Word(0x12, 0x0401);
    const XmlObject element = decode(bios, {2, 2});
    std::string set;
    const auto properties = element.Select("structure[@name='bioscharacteristics']/property");
    for (const XmlObject* property : properties) {
      const std::string value = shownValue(*property);
      // Lists only what is set, while the count at the end of the result covers all properties,
      // the unset ones too.
      if (value != "No") set += property->GetAttribute("name") + "=" + value + " ";
    }
    return set + "of " + std::to_string(properties.size());
  };
  const std::string always = "isa_support=Yes bios_shadowing=Allowed nec_pc98_support=Yes ";
  // The count grows with each byte that the structure has: 28 features without extension bytes, 8
  // more for the first and 3 more for the second.
  EXPECT_EQ(features(0x12), always + "of 28");
  EXPECT_EQ(features(0x13), always + "acpi_support=Yes of 36");
  EXPECT_EQ(features(0x14), always + "acpi_support=Yes target_distribution_support=Yes of 39");
}

TEST(SmbiosValues, UuidIsAbsentOnlyWhenEveryByteSaysSo) {
  // The first byte and the whole second half are FF, so a check that looked at only part of the
  // UUID would wrongly call it absent.
  SmbiosRecord system = SmbiosRecord(1, 0x19).Qword(0x08, 0x77665544332211FF).Qword(0x10, ~0ULL);
  EXPECT_EQ(shownValue(decode(system, {2, 5}), "universalUniqueID"),
            "FF11223344556677FFFFFFFFFFFFFFFF [0]");
  // From 2.6 on the first three parts are stored low byte first and have to be turned round: FF 11
  // 22 33 becomes 332211FF, 44 55 becomes 5544 and 66 77 becomes 7766. The last eight bytes keep
  // their order.
  EXPECT_EQ(shownValue(decode(system, {2, 6}), "universalUniqueID"),
            "332211FF55447766FFFFFFFFFFFFFFFF [0]");
  // Fills the first half too, which makes all sixteen bytes FF.
  EXPECT_EQ(shownValue(decode(system.Qword(0x08, ~0ULL)), "universalUniqueID"), "UUID Not Present");
}

TEST(SmbiosValues, SystemBoardAndChassisEachTreatASerialNumberInTheirOwnWay) {
  const auto serial = [](uint8_t type) {
    return shownValue(decode(SmbiosRecord(type, 8).String(0x07, "\tSN1\t")), "serialNumber");
  };
  // The same string with tabs around it is refused for the system, kept as it is for the board and
  // trimmed for the chassis. A shared helper for serial numbers would break two of the three.
  EXPECT_EQ(serial(1), "No Information Available");
  EXPECT_EQ(serial(2), "\tSN1\t");
  EXPECT_EQ(serial(3), "SN1");
}

TEST(SmbiosValues, LoneOemStringIsTheProductId) {
  // Byte 0x04 of type 11 is the number of strings. Adding the first string through that offset
  // stores a 1 there, which is just the count that makes it a product ID. The handle is 0, hence
  // the 0000 in the name.
  EXPECT_EQ(outline(decode(SmbiosRecord(11, 5).String(0x04, "123-456"))),
            "productID0000 (Product ID Information - Type 11)\nproductID (Product ID): 123-456\n");
}

TEST(SmbiosValues, ExtendedFieldsShowOnlyWhereTheShortOnesPointToThem) {
  // 0x7FFF in the short size field refers the reader to the double word at 0x1C. The record is
  // changed step by step below, and each check builds on the stores before it.
  SmbiosRecord device = SmbiosRecord(17, 0x22).Word(0x04, 0x1000).Word(0x0C, 0x7FFF);
  EXPECT_EQ(decode(device).GetAttribute("arrayHandle"), "1000h");
  EXPECT_EQ(shownValue(decode(device.Dword(0x1C, 49152)), "extendedSize"), "49152 Mbytes [49152]");
  // With the top bit set the size must still be shown as an unsigned number.
  EXPECT_EQ(shownValue(decode(device.Dword(0x1C, 0x80000000)), "extendedSize"),
            "2147483648 Mbytes [2147483648]");

  SmbiosRecord range = SmbiosRecord(19, 0x1F).Qword(0x0F, 0x100000002).Qword(0x17, 0x300000004);
  // Only the short start address is all ones so far, and that is not enough. The next statement
  // sets the end address as well, and then both extended addresses appear, so the order of the two
  // checks matters.
  EXPECT_EQ(shownValue(decode(range.Dword(0x04, ~0U)), "extendedStartAddress"), "(absent)");
  EXPECT_THAT(outline(decode(range.Dword(0x08, ~0U))),
              EndsWith("extendedStartAddress (Extended Starting Address): 0000000100000002\n"
                       "extendedEndAddress (Extended Ending Address): 0000000300000004\n"));
  // outline leaves descriptions out, so this one is read by its path.
  EXPECT_THAT(decode(range).GetValue("property[@name='PartitionWidth']/@description"),
              HasSubstr("form a single row of memory"));
}

TEST(SmbiosValues, BatteryCapacityIsMultipliedOnlyByAMultiplierThatIsThere) {
  const auto capacity = [](uint8_t length) {
    // Length 0x15 ends just before the multiplier at 0x15, and 0x16 takes it in.
    const SmbiosRecord battery = SmbiosRecord(22, length).Word(0x0A, 0x1770).Byte(0x15, 0x14);
    return shownValue(decode(battery), "designCapacity");
  };
  EXPECT_EQ(capacity(0x15), "1770h");
  // 0x1770 * 0x14 is 6000 * 20 = 120000, or 1D4C0h, which no longer fits the 16 bits of the stored
  // capacity.
  EXPECT_EQ(capacity(0x16), "1D4C0h");
}

TEST(SmbiosValues, LogDescriptorsWithoutALengthRepeatUnlessTheFirstIsCut) {
  const auto logTypes = [](uint8_t length) {
    // The bytes from 0x15 on say three descriptors of zero bytes each, then give one descriptor:
    // type FF, the end of the log, and format 0. With no length to step by, each of the three is
    // read from the same place.
    const XmlObject log = decode(SmbiosRecord(15, length).Data(0x15, {3, 0, 0xFF, 0x00}));
    return log.Select("property[@value='End of Log']").size();
  };
  EXPECT_EQ(logTypes(0x19), 3U);
  // The type is there but its format byte is cut off, so the type is shown once and the repeats
  // stop.
  EXPECT_EQ(logTypes(0x18), 1U);
  EXPECT_EQ(logTypes(0x17), 0U);
}

TEST(SmbiosValues, InvalidDeviceCodesPutErrorsBeforeTheirStructure) {
  setDebugEnabled(true);
  // The second device of type 10 has code 0Ah, which is invalid. FF in the probe is invalid in
  // both halves, and EB in the cooling device means type 0Bh with status 7.
  const sim::SmbiosTable table{{SmbiosRecord(10, 8).Data(0x04, {0x83, 0, 0x8A, 0}),
                                SmbiosRecord(26, 6).Byte(0x05, 0xFF),
                                SmbiosRecord(27, 7).Byte(0x06, 0xEB)}};
  const XmlObject root = decodeTable(table.bytes());

  std::vector<std::string> order;
  for (const XmlObject& child : root.children()) {
    order.push_back(child.HasName("error") ? child.text() : child.GetAttribute("type"));
  }
  // An error comes right before the structure it belongs to, and the cooling device gives one for
  // each bad half. The probe gives none: its invalid codes show only in the text of its property.
  EXPECT_THAT(order, testing::ElementsAre("record type: 10, device type: 0ah", "10", "26",
                                          "record type: 27, device type: 0bh",
                                          "record type: 27, status: 07h", "27"));
  EXPECT_EQ(root.GetValue("error/@caption"), "Invalid SMBIOS record");
  // Only the cooling device writes its codes to the debugger as well.
  EXPECT_EQ(debuggerOutput(), "Cooling Device Type: 0b\nCooling Device Status: 07\n");
}

TEST(SmbiosLanguage, ErrorDetailsUseOnlyATranslationWithTheSameConversions) {
  const auto details = [](const char* language, const char* deviceType, const char* status) {
    useLanguage(language, {{"record type: %d, device type: %02xh", deviceType},
                           {"record type: %d, status: %02xh", status}});
    // Both halves of EB are invalid, so the root starts with two errors, which the indexes 0 and 1
    // rely on.
    const XmlObject root = decodeTable(SmbiosRecord(27, 7).Byte(0x06, 0xEB).bytes());
    return root.children().at(0).text() + " / " + root.children().at(1).text();
  };
  EXPECT_EQ(details("de", "Satz %d, Art %02xh", "Satz %d, Zustand %02xh"),
            "Satz 27, Art 0bh / Satz 27, Zustand 07h");
  // Translations serve as format strings for integer arguments. %s would take a number for a
  // pointer and %n would write through one, so a text with other conversions is dropped for the
  // English one. The second text has the right conversions in the wrong order, and that counts as
  // different too.
  EXPECT_EQ(details("fr", "type %s, sorte %n", "etat %02xh, type %d"),
            "record type: 27, device type: 0bh / record type: 27, status: 07h");
}

TEST(SmbiosLanguage, WordsAreTranslatedAndProperNamesAreNot) {
  useLanguage("de", {{"Type", "Typ"},
                     {"Not available", "Fehlt"},
                     {"Unknown", "Beim besten Willen unbekannt"},
                     {"Pointing Device Type", "Art"},
                     {"Mouse", "Maus"},
                     {"PCI PME#", "wrong"},
                     {"8086", "wrong"},
                     {"Maxim 1617", "wrong"}});
  // The structure's own caption has no translation and stays English, next to the translated word
  // for Type.
  EXPECT_EQ(outline(decode(SmbiosRecord(21, 5).Byte(0x04, 3))),
            "builtInPointingDevice0000 (Built-in Pointing Device - Typ 21)\n"
            "pointingDeviceType (Art): Maus [3]\n");
  // The entries marked "wrong" must never show up, although they match the names exactly. The long
  // word for Unknown is cut to its first 15 characters in the width field.
  expectShown({
      {1, 0x18, "wakeType", {{0x07, "PCI PME# [Fehlt]"}}},
      {4, 0x06, "family", {{0x03, "8086 [Fehlt]"}}},
      {17, 0x08, "totalWidth", {{0xFFFF, "Beim besten Wil [65535]"}}},
      {34, 0x05, "mgmtDeviceType", {{0x0A, "Maxim 1617 [10]"}, {0x00, "Fehlt [0]"}}},
  });
}

TEST(SmbiosLanguage, ProcessWideListsKeepTheirFirstTranslation) {
  useLanguage("de", {{"Disk", "Platte"}, {"OK", "Gut"}, {"Parity", "Paritaet"}});
  // Called for its effect alone. Two structures of just a header are enough to fill the word lists
  // in German, including lists that types 26 and 6 use later.
  decodeTable(sim::SmbiosTable{{{27, 4}, {5, 4}}}.bytes(), {2, 0});

  useLanguage("fr", {{"Disk", "Disque"}, {"OK", "Bon"}});
  // 0x64 is status 3 and location 4. Type 26 keeps the German word for the location, while type 28
  // looks its own up in French; the status list is shared, so both say "Gut". The memory type word
  // was fixed by the type 5 structure above.
  expectShown(
      {
          {26, 0x05, "probeLocationAndStatus", {{0x64, "Location: Platte, Status: Gut [100]"}}},
          {28, 0x05, "probeLocationAndStatus", {{0x64, "Location: Disque, Status: Gut [100]"}}},
          {6, 0x07, "currentMemType", {{0x20, "Paritaet [32]"}}},
      },
      {2, 0});
}

TEST(SmbiosValues, FactoryAlsoSeesTheLinkSpeedOfASlot) {
  // Has to be written before the first decode below, since the factory element is what makes the
  // link speed appear.
  writeFile("diagconfig.xml", "<config><factory/></config>");
  // The speed has no field of its own but follows from the slot type at 0x05. Codes just outside
  // the known ranges, such as 0xB7, give no property even here.
  expectShown({{9,
                0x05,
                "slotLinkSpeed",
                {{0xA4, "(absent)"},
                 {0xAA, "2.5 GT/s"},
                 {0xAB, "5.0 GT/s"},
                 {0xB6, "8.0 GT/s"},
                 {0xB7, "(absent)"}}}});
}

}  // namespace
}  // namespace comprobe::test
