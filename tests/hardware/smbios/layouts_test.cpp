/*
 * Checks the SMBIOS decoders against whole structures whose expected text stands in one table,
 * kLayouts. A builder fills each structure so that a shown number or string gives away the offset
 * it was read from; decode turns it into XML and outline into lines of text. The first test wants
 * exactly the expected text, the second cuts the same structures shorter and refuses any line that
 * the full text lacks. The third does without the table: it feeds damaged structures of all 256
 * types to decodeTable and asks only that nothing is thrown.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "common/text/format.h"
#include "common/text/strings.h"
#include "tests/support/smbios.h"

namespace comprobe::test {
namespace {

// Each byte holds its own offset and string n reads "s" and n, so a value tells where it came from.
SmbiosRecord countingRecord(uint8_t type, uint8_t length) {
  // The type and the length given here make up bytes 0 and 1 of the structure, and the loops below
  // leave them alone.
  SmbiosRecord record(type, length);
  // Starts at 2, because overwriting the type or the length would make this another structure.
  // Bytes 2 and 3 are the handle, low byte first, so it reads 0302h and gives the names in the
  // outlines their 0302 ending. Wider fields follow the same rule: the external clock of type 4
  // lies at 0x12, holds the bytes 12 13 and so reads 0x1312, which is shown as 4882 MHz.
  for (uint8_t offset = 2; offset < length; ++offset) record.Byte(offset, offset);
  // SMBIOS counts strings from 1 and keeps 0 for "no string", so the numbers start at 1. Running
  // up to length - 1 gives every byte written above a string to point to: byte 0x04 holds 4 and
  // finds s04. Type 12 shows the reverse use, where the 4 in byte 0x04 is a count and brings out
  // s01 to s04.
  for (int number = 1; number < length; ++number) record.String(stringPrintf("s%02X", number));
  return record;
}

// One row of kLayouts, put to two uses: its text is the exact result for the full structure, and
// the set of permitted lines for a shortened one. A row added to the table is therefore covered by
// both tests at once.
struct Layout {
  // Also the number at the end of the outline's first line, and the value expected in the
  // element's type attribute.
  uint8_t type;
  // Counts the four header bytes too, so the last offset is length - 1. The value decides how many
  // repeated entries fit. For type 15, byte 0x15 asks for 21 log descriptors and byte 0x16 makes
  // each 22 bytes long; they start at 0x17 and 0x2D, so a length of 0x2F holds exactly two of
  // them.
  uint8_t length;
  // Begins with the line break that follows the opening of the raw string and ends with one after
  // the last line; both tests count on these. To check a line by hand, go back from its value to
  // the offset. The BIOS size comes from byte 0x09 as (9 + 1) * 64 = 640K, and byte 0x10 of the
  // slot packs two fields: 16 is PCI device 2, function 0.
  const char* outline;
  // High enough for the fields in these rows that depend on the version, such as the processor
  // core count, which needs 2.5. Types 5 and 6 have to override it with 2.0, because from 2.1 on
  // they are left out of the result altogether.
  SmbiosVersion version{2, 7};
};

// clang-format off
constexpr Layout kLayouts[] = {
    {0, 0x18, R"(
biosInfo0302 (BIOS Information - Type 0)
size (Size): 640K Bytes
characteristicBytes (BIOS Characteristics): 0xD0C0B0Ah
characteristicBytesExtension (BIOS Characteristics Extension Byte 1): 0012h
characteristicBytesExtension (BIOS Characteristics Extension Byte 2): 0013h
bioscharacteristics (Characteristics): Not Supported
vendor (Vendor): s04
biosVersion (BIOS Version): s05
biosReleaseDate (BIOS Release Date): s08
)"},
    {1, 0x1B, R"(
sysInfo0302 (System Information - Type 1)
manufacturer (Manufacturer): s04
productName (Product Name): s05
version (Version): s06
serialNumber (Serial Number): s07
universalUniqueID (Universal Unique ID - UUID): 0B0A09080D0C0F0E1011121314151617 [0]
skuNumber (SKU Number): s19
computerFamily (Computer Family): s1A
)"},
    {2, 0x0F, R"(
BOARDINFO0302 (Base Board Information - Type 2)
manufacturer (Manufacturer): s04
product (Product): s05
version (Version): s06
serialNumber (Serial Number): s07
assetTagNumber (Asset Tag Number): s08
chassisLocation (Chassis Location): s0A
baseBoardType (System Board): Interconnect Board [13]
)"},
    {3, 0x11, R"(
chassis0302 (System Enclosure or Chassis - Type 3)
manufacturer (Manufacturer): s04
type (Enclosure Type): Pizza Box [5]
version (Version): s06
serialNumber (Serial Number): s07
assetTagNumber (Asset Tag Number): s08
)"},
    {4, 0x28, R"(
procInfo0302 (Processor Information - Type 4)
socket (Socket): s04
family (Family): Intel486
manufacturer (Manufacturer): s07
processorVersion (Processor Version): s10
cpuvoltage (Voltage): Unknown
externalClock (External Clock): 4882 MHz
maximumSpeed (Maximum Speed): 5396 MHz
currentSpeed (Current Speed): 5910 MHz
socketPopulated (Socket Populated): false
cpuidStdLv1eax (cpuidStdLv1eax): 0B0A0908
cpuidStdLv1edx (cpuidStdLv1edx): 0F0E0D0C
l1cache (L1 Cache Handle): 1B1Ah
l2cache (L2 Cache Handle): 1D1Ch
l3cache (L3 Cache Handle): 1F1Eh
cpuSerialNumber (Processor Serial Number): s20
cpuAssetTag (Process Asset Tag): s21
cpuPartNumber (Processor Part Number): s22
cpuCoreCount (Processor Core Count): 35
cpuCoreEnabled (Processor Core Enabled): 36
cpuThreadCount (Processor Thread Count): 37
cpu64BitEnabled (Processor Characteristics): Yes
)"},
    {5, 0x2C, R"(
memCtrlrInfo0302 (Memory Controller Information - Type 5)
errDetectingMethod (Error Detecting Method): 8-bit Parity [4]
errCorrectingCapability (Error Correcting Capability): Other [5]
interleaveSupport (Interleave Support): Eight Way Interleave [6]
interleaveCurrent (Current Interleave): Sixteen Way Interleave [7]
maxMemoryModuleSize (Maximul Memory Module Size): 256MB
supportedSpeeds (Supported Speeds): Other, 60ns [2569]
supportedMemTypes (Supported Memory Types): Other, Unknown, Fast Page Mode, SDRAM [3083]
memModuleVolts (Memory Module Voltage): 5V, 2.9V [13]
numAssociatedMemorySlots (Number of Associated Memory Slots): 000Eh
enabledErrCorrectingCapabilities (Enabled Error Correcting Capabilities): Other, Unknown, )"
     R"(Single Bit Error Correcting, Error Scrubbing [43]
)", {2, 0}},
    {6, 0x0C, R"(
memModuleInfo0302 (Memory Module Information - Type 6)
socketDesignation (Socket Designation): s04
bankConnections (Bank (RAS#) Connections): 0005h
currentMemSpeed (Current Memory Speed): 6ns [6]
currentMemType (Current Memory Type): Other, Unknown, Standard [2055]
installedMemSize (Installed Memory Size): single-bank connection, Size Value 512MB
enabledMemSize (Enabled Memory Size): single-bank connection, Size Value 1GB
errStatus (Error Status): Uncorrectable Errors Received [11]
)", {2, 0}},
    {7, 0x13, R"(
cacheInfo0302 (Cache Information - Type 7)
cpu2cachecrossreference (Cache Handle): 302
socketDesignation (Socket Designation): s04
operationalMode (Operational Mode): Varies with Memory Address [2]
enableBit (Enable Bit): Disabled [0]
location (Location): Internal [0]
socketed (Socketed): Not Socketed [0]
cacheLevel (Cache Level): L6
maxCacheSize (Maximum Cache Size): 2MB
installedCacheSize (Installed Cache Size): 3MB [2569]
supportedSRAM (Supported SRAM): Other Unknown Burst
currentSRAM (Current SRAM): Other Non-Burst Burst
cacheSpeed (Cache Speed): 15 nanoseconds
errorCorrectionType (Error Correction Type): Undetermined [16]
sysCacheType (System Cache Type): Undetermined [17]
cacheAssociativity (Associativity): Undetermined [18]
)"},
    {8, 0x09, R"(
portInfo0302 (Port Connector Information - Type 8)
internalReferenceDesignator (Internal Reference Designator): s04
externalReferenceDesignator (External Reference Designator): s06
portType (Port Type): Serial Port 16550 Compatible
)"},
    {9, 0x11, R"(
slotInfo0302 (System Slot - Type 9)
slotDesignation (Slot Designation): s04
slotType (Slot Type): EISA
slotDataBusWidth (Slot Data Bus Width): 64 bit [6]
CurrentUsage (Current Usage): Unknown [7]
SlotID (Slot ID): 2569
PCIBus (PCI Bus): 15
PCIDev (PCI Device): 2
PCIFun (PCI Function): 0
)"},
    {10, 0x09, R"(
onboardDevicesInfo0302 (OnBoard Devices Information - Type 10)
deviceType (Device Type): Disabled, SCSI Controller [4]
deviceDescription (Device Description): s05
deviceType (Device Type): Disabled, Token Ring [6]
deviceDescription (Device Description): s07
)"},
    {12, 0x05, R"(
sysConfigOptions0302 (System Configuration Options - Type 12)
sysConfigOptionStrings (System Configuration Option Strings): s01
sysConfigOptionStrings (System Configuration Option Strings): s02
sysConfigOptionStrings (System Configuration Option Strings): s03
sysConfigOptionStrings (System Configuration Option Strings): s04
)"},
    {13, 0x16, R"(
biosLanguage0302 (BIOS Language Information - Type 13)
installableLanguages (Installable Languages): 4
currentLanguage (Current Language): s15
)"},
    {14, 0x0D, R"(
groupAssociations0302 (Group Associations - Type 14)
associationGroupName (Association Group Name): s04
associatedItemType (Associated Item Type): 0005h
associatedItemHandle (Associated Item Handle): 0706h
associatedItemType (Associated Item Type): 0008h
associatedItemHandle (Associated Item Handle): 0A09h
)"},
    {15, 0x2F, R"(
systemEventLog0302 (System Event Log - Type 15)
logAreaLength (Log Area Length): 0504h
logHdrStartOffset (Log Header Start Offset): 0706h
logDataStartOffset (Log Data Start Offset): 0908h
logAccessMethod (Log Access Method): 000Ah
logStatus (Log Status): 000Bh
logChangeToken (Log Change Token): 0F0E0D0Ch
logAccessMethodAddr (Log Access Method Address): 13121110h
logHdrFormat (Log Header Format): 0014h
logType (Log Type): System Boot [23]
logDataFormatType (Log Variable Data Format Type): 0018h
logType (Log Type): Unused Type [45]
logDataFormatType (Log Variable Data Format Type): 002Eh
)"},
    {16, 0x0F, R"(
memArray0302 (Physical Memory Array - Type 16)
location (Location): ISA add-on card [4]
use (Use): Flash Memory [5]
memoryErrorCorrection (Memory Error Correction): Multi-bit ECC [6]
maxCapacity (Maximum Capacity): 160 GB [168364039]
memoryErrorInfoHandle (Memory Error Information Handle): 0C0Bh
numberOfMemoryDevices (Number of Memory Devices): 3597
)"},
    {17, 0x22, R"(
MEMDEVICE0302 (Memory Device - Type 17)
memoryErrorInfoHandle (Memory Error Information Handle): 0706h
totalWidth (Total Width): 2312 [2312]
dataWidth (Data Width): 2826 [2826]
size (Size): 3340 Mbytes [0D0Ch]
formFactor (Form Factor): SRIMM [14]
deviceSet (Device Set): 15
deviceLocator (Device Locator): s10
bankLocator (Bank Locator): s11
memoryType (Memory Type): DDR [18]
typeDetail (Type Detail): 5139
speed (Speed): 5653 MHz [5653]
manufacturer (Manufacturer): s17
serialNumber (Serial Number): s18
assetTagNumber (Asset Tag Number): s19
partNumber (Part Number): s1A
attributes (Attributes): 1Bh [27]
cfgMemClockSpeed (Configured Memory Clock Speed): 8480 MHz [8480]
)"},
    {18, 0x17, R"(
memError32BitInfo0302 (32-Bit Memory Error Info - Type 18)
errorType (Error Type): Bad Read [4]
errorGranularity (Error Granularity): Undetermined [5]
errorOperation (Error Operation): Undetermined [6]
vendorECCSyndrome (Vendor ECC Syndrome): 000000000A090807h
memArrayErrAddress (Memory Array Error Address): 0E0D0C0B
devErrorAddress (Device Error Address): 1211100F
errorResolution (Error Resolution): 16151413h
)"},
    {19, 0x1F, R"(
MemArrayMapAddr0302 (Memory Array Mapped Address - Type 19)
StartAddr (Starting Address): 07060504h
EndAddr (Ending Address): 0B0A0908h
MemArrayHandle (Memory Array Handle): 0D0Ch
PartitionWidth (Partition Width): 14
)"},
    {20, 0x13, R"(
MemDeviceMapAddr0302 (Memory Device Mapped Address - Type 20)
StartAddr (Starting Address): 07060504h
EndAddr (Ending Address): 0B0A0908h
MemDeviceHandle (Memory Device Handle): 0D0Ch
MemArrayHandle (Memory Array Handle): 0F0Eh
PartitionRowPosition (Partition Row Position): 16
InterleavePosition (Interleave Position): 17
InterleaveDataDepth (Interleave Data Depth): 18
)"},
    {21, 0x07, R"(
builtInPointingDevice0302 (Built-in Pointing Device - Type 21)
pointingDeviceType (Pointing Device Type): Track Ball [4]
pointingDeviceInterfaceType (Pointing Device Interface Type): Infrared [5]
pointingDeviceButtons (Pointing Device Button Count): 0006h
)"},
    {22, 0x1A, R"(
portableBattery0302 (Portable Battery - Type 22)
batteryLocation (Battery Location): s04
batteryManufacturer (Battery Manufacturer): s05
batteryMfgDate (Portable Manufacture Date): s06
batterySerialNo (Portable Serial Number): s07
batteryDevName (Portable Device Name): s08
deviceChemistry (Portable Device Chemistry): Undetermined [9]
designCapacity (Design Capacity (mWatt-hours)): E7D2h
designVoltage (Design Voltage (mVolts)): 0D0Ch
sbdsVersion (SBDS Version Number): s0E
batteryDataMaxError (Maximum Error in Watt-hour Data): 15 percent
sbdsSerialNo (SBDS Serial Number): 1110h
sbdsMfgDate (SBDS Manufacture Date): 1312h
sbdsDevChemistry (SBDS Device Chemistry): s14
designCapacityMultiplier (Design Capacity Multiplier): 0015h
oemSpecific (OEM Specific Information): 19181716h
)"},
    {23, 0x0D, R"(
autoSystemReset0302 (Automatic System Reset - Type 23)
resetCapabilities (Reset Capabilities): System Reset Disabled, Boot Option: System Utilities, )"
     R"(Boot Option on Limit: Unknown, Watchdog Timer Not Present [4]
resetCount (Reset Count): 0605h
resetLimit (Reset Limit): 0807h
resetTimerInterval (Reset Timer Interval): 0A09h
resetTimeout (Reset Timeout): 0C0Bh
)"},
    {24, 0x05, R"(
hardwareSecurity0302 (Hardware Security - Type 24)
hardwareSecuritySettings (Hardware Security Settings): Front Panel Reset Status: Disabled, )"
     R"(Administrator Password Status: Enabled, Keyboard Password Status: Disabled, )"
     R"(Power-on Password Status: Disabled [4]
)"},
    {25, 0x09, R"(
systemPowerControls0302 (System Power Controls - Type 25)
nextScheduledPowerOn (Next Scheduled Power-on Month, Day, Hour, Minute, Second): 04/05/06/07/08
)"},
    {26, 0x16, R"(
voltageProbe0302 (Voltage Probe - Type 26)
probeDescription (Probe Description): s04
probeLocationAndStatus (Probe Location and Status): Location: Peripheral Bay, Status:  [5]
probeMaximumValue (Maximum Level (millivolts)): 0706h
probeMinimumValue (Minimum Level (millivolts)): 0908h
probeResolution (Resolution (tenths of millivolts)): 0B0Ah
probeTolerance (Tolerance (plus/minus millivolts)): 0D0Ch
probeAccuracy (Accuracy (plus/minus 1/100th of a percent)): 0F0Eh
oemSpecific (OEM Specific Information): 13121110h
probeNominalValue (Nominal Value (millivolts)): 1514h
)"},
    {27, 0x0E, R"(
coolingDevice0302 (Cooling Device - Type 27)
tempProbeHandle (Temperature Probe Handle): 0504h
devTypeAndStatus (Cooling Device Type and Status): Device Type: Cabinet Fan, Status:  [6]
coolingUnitGroup (Cooling Unit Group): 0007h
oemSpecific (OEM Specific Information): 0B0A0908h
coolingNominalSpeed (Cooling Device Nominal Speed (RPM)): 0D0Ch
)"},
    {28, 0x16, R"(
temperatureProbe0302 (Temperature Probe - Type 28)
probeDescription (Probe Description): s04
probeLocationAndStatus (Probe Location and Status): Location: Peripheral Bay, Status:  [5]
probeMaximumValue (Maximum Temperature (1/10th degrees C)): 0706h
probeMinimumValue (Minimum Temperature (1/10th degrees C)): 0908h
probeResolution (Resolution (1/1000th degrees C)): 0B0Ah
probeTolerance (Tolerance (plus/minus 1/10th degrees C)): 0D0Ch
probeAccuracy (Accuracy (plus/minus 1/100th degrees C)): 0F0Eh
oemSpecific (OEM Specific Information): 13121110h
probeNominalValue (Nominal Value (1/10th degrees C)): 1514h
)"},
    {29, 0x16, R"(
currentProbe0302 (Electrical Current Probe - Type 29)
probeDescription (Probe Description): s04
probeLocationAndStatus (Probe Location and Status): Location: Peripheral Bay, Status:  [5]
probeMaximumValue (Maximum Level (milliamps)): 0706h
probeMinimumValue (Minimum Level (milliamps)): 0908h
probeResolution (Resolution (tenths of milliamps)): 0B0Ah
probeTolerance (Tolerance (plus/minus milliamps)): 0D0Ch
probeAccuracy (Accuracy (plus/minus 1/100th of a percent)): 0F0Eh
oemSpecific (OEM Specific Information): 13121110h
probeNominalValue (Nominal Value (milliamps)): 1514h
)"},
    {30, 0x06, R"(
outOfBandRemoteAccess0302 (Out-of-band Remote Access - Type 30)
remoteAccessMfg (Remote Access Facility Manufacturer): s04
remoteAccessConnections (Remote Access Connections): Inbound Connection: Enabled, )"
     R"(Outbound Connection: Disabled [5]
)"},
    {31, 0x1C, R"(
bootIntegrityServices0302 (Boot Integrity Services - Type 31)
)"},
    {32, 0x0B, R"(
SystemBootInfo0302 (System Boot Information - Type 32)
BootStatus (Boot Status): Undetermined [10]
)"},
    {33, 0x1F, R"(
memError32BitInfo0302 (64-Bit Memory Error Info - Type 33)
errorType (Error Type): Bad Read [4]
errorGranularity (Error Granularity): Undetermined [5]
errorOperation (Error Operation): Undetermined [6]
vendorECCSyndrome (Vendor ECC Syndrome): 000000000A090807h
memArrayErrAddress (Memory Array Error Address): 1211100F0E0D0C0B
devErrorAddress (Device Error Address): 1A19181716151413
errorResolution (Error Resolution): 1E1D1C1Bh
)"},
    {34, 0x0B, R"(
managementDevice0302 (Management Device - Type 34)
mgmtDeviceDescription (Management Device Description): s04
mgmtDeviceType (Management Device Type): National Semiconductor LM79 [5]
mgmtDeviceAddress (Management Device Address): 09080706h
mgmtDeviceAddressType (Management Device Address Type): Undetermined [10]
)"},
    {35, 0x0B, R"(
mgmtDeviceComponent0302 (Management Device Component - Type 35)
mgmtDevComponentDescription (Management Device Component Description): s04
mgmtDeviceHandle (Management Device Handle): 0605h
mgmtDevComponentHandle (Management Device Component Handle): 0807h
mgmtDevThresholdHandle (Management Device Threshold Handle): 0A09h
)"},
    {38, 0x12, R"(
SMBSTRUCT0302 (IPMI Device Information - Type 38)
InterfaceType (Interface Type): SSIF: SMBus System Interface
IPMISpecRev (IPMI Specification Version): 0.5
I2CSlaveAddr (I2C Slave Address): 06h
NVStorageDevAddr (NV Storage Device Address): 07h
BaseAddress (Base Address): 0F0E0D0C0B0A0908h
BaseAddressMapping (Base Address Mapping): Memory
RegisterSpacing (Register Spacing): Successive Byte Boundaries
IntNumber (Interrupt Number): 17
)"},
    {39, 0x16, R"(
PowerSupplyInfo0302 (Power Supply Info - Type 39)
PowerUnitGroup (Power Unit Group): 4
Location (Location): s05
DeviceName (Device Name): s06
Manufacturer (Manufacturer): s07
SerialNumber (Serial Number): s08
AssetTagNumber (Asset Tag Number): s09
ModelPartNumber (Model Part Number): s0A
RevisionLevel (Revision Level): s0B
)"},
};
// clang-format on

TEST(SmbiosLayouts, EachDecoderShowsItsFieldsInOrder) {
  for (const Layout& layout : kLayouts) {
    // decode gives back the element of the one structure, not a root with children as decodeTable
    // does.
    const XmlObject element = decode(countingRecord(layout.type, layout.length), layout.version);
    // The added line break matches the one that opens each raw string. Comparing the whole text
    // also pins the order of the properties, their repeats and their absence: a surplus line fails
    // just as a missing one does. EXPECT lets the loop go on, so one run reports every row that
    // differs.
    EXPECT_EQ("\n" + outline(element), layout.outline);
  }
}

// A field that runs past the new end has to vanish, not show what is left of it. Cut type 4 to
// 0x13 bytes and only the low byte of its external clock remains; a line with 18 MHz would fail
// here, as the full outline has 4882 MHz.
TEST(SmbiosLayouts, ShortStructureLosesFieldsAndInventsNone) {
  for (const Layout& layout : kLayouts) {
    // Starts at 4, the size of a header with type, length and handle, and stops short of the full
    // length, which the test above covers.
    for (uint8_t length = 4; length < layout.length; ++length) {
      // Bytes and strings are built for the short length together. Each remaining byte keeps its
      // value and still finds the string of that number, so the lines that survive must equal
      // those of the full structure.
      const XmlObject element = decode(countingRecord(layout.type, length), layout.version);
      // The search for invented lines can't notice a structure that is gone, since without lines
      // there is nothing to refuse. So its presence is asserted first, even when only the bare
      // header is left.
      ASSERT_EQ(element.GetAttribute("type"), std::to_string(layout.type));

      std::istringstream lines(outline(element));
      // The capacity skipped below is a product in the full outline: the word 0B0Ah at 0x0A times
      // the multiplier 15h at 0x15, or 2826 * 21 = 59346 = E7D2h. Without byte 0x15 there is
      // nothing to multiply by. The space at the end of the prefix matters, as
      // designCapacityMultiplier must still be checked.
      for (std::string line; std::getline(lines, line);) {
        // A battery without its multiplier rightly shows another capacity.
        if (line.starts_with("designCapacity ")) continue;
        // The line breaks on both sides demand a whole line, so a value cut short can't pass as
        // part of a longer one. The first line matches too, thanks to the break that opens the
        // outline. Order and repeats are not looked at here. The plus sign makes the length print
        // as a number and not as a character.
        EXPECT_THAT(layout.outline, testing::HasSubstr("\n" + line + "\n")) << +length;
      }
    }
  }
}

// Each damaged table is a vector of just its size, so the sanitizers see any read beyond it. A
// structure is decoded on its own terms, so it is enough to damage one at a time.
TEST(SmbiosLayouts, DamagedStructureOfAnyTypeStillGivesXmlThatParses) {
  // One byte more than the longest length in kLayouts, 0x2F, so the undamaged structure has room
  // for all the fields shown there.
  constexpr uint8_t kLength = 0x30;
  // An int, because a uint8_t can never exceed UINT8_MAX and the loop would not end.
  for (int type = 0; type <= UINT8_MAX; ++type) {
    SmbiosRecord record(static_cast<uint8_t>(type), kLength);
    for (uint8_t offset = 2; offset < kLength; ++offset) {
      // From offset 4 on this repeats 1, 2, 3, and the handle comes out as 0302h again. The record
      // gets just two strings, so a byte used as a string number finds the first, the second or
      // none at all. No byte is 0, which matters once the length is damaged: a zero could end a
      // string early.
      record.Byte(offset, static_cast<uint8_t>((offset + 2) % 3 + 1));
    }
    // The first string holds the characters that XML must escape. The second has a control
    // character that XML 1.0 forbids and a byte that never occurs in UTF-8. The table is a copy
    // that may be changed, since its length byte is altered further down.
    sim::Bytes table = record.String("<a b='\"&>").String("\x01\xFF").bytes();
    // Under a later version types 5 and 6 would be dropped before their fields are decoded, and
    // damage to them would test nothing.
    const SmbiosVersion version =
        type == 5 || type == 6 ? SmbiosVersion{2, 0} : SmbiosVersion{3, 0};

    // Types that are dumped are all alike.
    if (type != 127 && contains(outline(decode(record)), "SmbiosStructureData")) continue;

    // Cuts the table after each byte while the length byte still promises 0x30. The cuts run from
    // an empty table, through the header and the fields, into the strings and up to the loss of
    // the very last byte.
    for (auto end = table.begin(); end != table.end(); ++end) {
      EXPECT_NO_THROW(decodeTable(sim::Bytes(table.begin(), end), version)) << type;
    }
    // The length byte in the table is itself the counter. It is lowered right after each
    // comparison, so the body sees 0x2F first and 0 last, including lengths smaller than the
    // header.
    for (table[1] = kLength; table[1]-- > 0;) {
      // Strings begin where the length says the fields end, so the bytes left over become the
      // start of the first string. With 0x2F, the last field byte, a 2, comes right before the "<a
      // b" text.
      EXPECT_NO_THROW(decodeTable(table, version)) << type;
      // Here the table stops exactly where the claimed length does, so there is no string area at
      // all, not even its terminator, and any search for a string starts at the end of the data.
      // At length 0 the table is empty.
      EXPECT_NO_THROW(decodeTable(sim::Bytes(table.begin(), table.begin() + table[1]), version))
          << type;
    }
  }
}

}  // namespace
}  // namespace comprobe::test
