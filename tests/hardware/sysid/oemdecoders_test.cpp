#include <gmock/gmock.h>

#include <string>

#include "common/debug/debuglog.h"
#include "tests/support/files.h"
#include "tests/support/platform.h"
#include "tests/support/smbios.h"

namespace comprobe::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// "key: name=value, name=value [raw]", or the empty text for a structure that leaves no trace.
std::string shown(const SmbiosRecord& record) {
  const XmlObject element = decode(record);
  if (element.IsEmpty()) return "";
  std::string text = element.GetAttribute("name");
  text.resize(text.size() - 4);  // The handle.
  const char* separator = ": ";
  for (const XmlObject& property : element.children()) {
    text += separator + property.GetAttribute("name") + "=" + shownValue(property);
    separator = ", ";
  }
  return text;
}

// A structure with handle 0120h and these bytes after its header.
SmbiosRecord record(uint8_t type, const sim::Bytes& body) {
  return SmbiosRecord(type, static_cast<uint8_t>(4 + body.size()), 0x0120).Data(4, body);
}

// One in which each byte after the header is its own offset, so a value shows where it was read.
SmbiosRecord counting(uint8_t type, uint8_t length) {
  sim::Bytes body;
  for (uint8_t offset = 4; offset < length; ++offset) body.push_back(offset);
  return record(type, body);
}

struct Case {
  SmbiosRecord record;
  const char* text;
};

TEST(OemDecoders, ShowEachFieldOfEachType) {
  const Case cases[] = {
      {counting(193, 10).String(5, "a").String(6, "b").String(7, "c").String(8, "d").String(9, "e"),
       "OtherRomInfo: Length=10, RedROMInstalled=4, RedRomDate=a, BootBlockRomDate=b, "
       "OemBinaryFilename=c, OemBinaryDate=d, PowerPicRevision=e"},
      {record(194, {0xF3}),
       "SuperIOEnableDisable: SerialAEnabled=Enabled, SerialBEnabled=Enabled, "
       "ParallelEnabled=Disabled, FloppyEnabled=Disabled"},
      {record(195, {1}).String("SRVID7Q4CZ2H8KLMN"), "ServerSystemID: ServerSystemID=7Q4CZ2H8KLM"},
      {record(196, {0xF5}),
       "TarvoSystemInformation: LcdPresent=LCD present, LCDType=2x20 LCD [2], LcdRevision=7, "
       "LcdAlertSuppression=LCD Alert Suppression support"},
      {counting(197, 10).Byte(7, 1).Byte(8, 0xFF),
       "TarvoProcessorInformation: TarvoProcessorInformationHandle=0120h, "
       "TarvoProcessorInformationType4Handle=0504h, TarvoProcessorAPICId=6, "
       "TarvoProcessorOEMStatus=Bootstrap Processor [1], "
       "TarvoProcessorPhysicalSlotDesignator=Not Used, TarvoProcessorPhysicalSocketDesignator=9"},
      {record(198, {0x15, 0, 0, 1, 60, 0, 3}),
       "TarvoManagementAgentInformation: PowerOnPasswordSupported=Yes, "
       "NetworkServerModeSupported=No, FloppyBootDisableSupported=Yes, QuickBlankSupported=No, "
       "QuickLockSupported=Yes, ECCErrorThreshold=256, ECCWarrantyThresholdInterval=60, "
       "SystemType=Desktop [3]"},
      {counting(199, 28),
       "CPUMicrocodePatchSupport: NumberOfPatches=2, PatchID=07060504h, PatchDate=0B0A0908h, "
       "PatchCPUID=0F0E0D0Ch, PatchID=13121110h, PatchDate=17161514h, PatchCPUID=1B1A1918h"},
      {counting(200, 10),
       "serviceRequiredDimSpdInformation: NumberOfSPDBytes=2, SpdByteOffset=6, SpdByteData=7, "
       "SpdByteOffset=8, SpdByteData=9"},
      {counting(201, 13),
       "tarvoSalAccessTable: version=4, AddressHigh=08070605h, AddressLow=0C0B0A09h"},
      {counting(202, 8).Byte(6, 0xFF),
       "TarvoMemoryLocation: TarvoMemoryLocationHandle=288, TarvoMemoryLocationType17Handle=1284, "
       "TarvoMemoryLocationPhysicalSlotDesignator=System Board, "
       "TarvoMemoryLocationPhysicalSocketDesignator=7"},
      {counting(203, 9),
       "tarvoUpgradeMigrationPathRomInfo: numberOfRomFamilies=2, majorVersion=4, minorVersion=5, "
       "majorVersion=6, minorVersion=7"},
      {counting(204, 10).String(4, "e").String(5, "m").Byte(6, 0).String(9, "r"),
       "SystemRackLocator: SystemRackLocatorHandle=288, RackName=r, EnclosureName=e, "
       "EnclosureModel=m, EnclosureSystemBay=Not available, EnclosureSystemBayQuantity=7, "
       "EnclosureSystemBaysConsumedBySystem=8"},
      {counting(205, 38).Byte(5, 2).Data(6, {'R', 'O', 'M', '1'}).Data(22, {'X', 0, 'Y', 'Z'}),
       "TarvoEmbeddedROMvirtualDiskTable: NumberOfRomImages=2, ImageIDSig=ROM1 [0], "
       "AddressHigh=0D0C0B0Ah, AddressLow=11100F0Eh, Length=15141312h, ImageIDSig=X [0], "
       "AddressHigh=1D1C1B1Ah, AddressLow=21201F1Eh, Length=25242322h"},
      {record(206, {0, 0, 5}), "TarvoHotPlugMemoryExtensions: DIMMstatus=Online Spare Memory [5]"},
      {counting(207, 9).Byte(4, 3).Dword(5, 0b1'1000011'1100'11111'10111'111011'1101),
       "TarvoHoodSensorExtensions207: HOODsensorstatus=Setup Password [3], hood_year=67, "
       "hood_month=12, hood_day=31, hood_hour=23, hood_minute=59, hood_second=26"},
      {record(208, {1}), "ddrDualChannelMemory: ddrDualChannelMemory=1"},
      {counting(209, 20).Byte(4, 0xA3),
       "vxMACAddress209: numberOfEmbeddedNICs=2, macEmbDev=1, macDev=20, macFcn=3, macBus=5, "
       "macMacAdr=06-07-08-09-0A-0B, macEmbDev=2, macDev=0, macFcn=12, macBus=13, "
       "macMacAdr=0E-0F-10-11-12-13"},
      {counting(210, 12),
       "DOVPowerConsumption210: Power usage=0504h, Power Usage Low Pstate=0706h, "
       "Power Usage High PROCHOT=0908h, Power Usage Low PROCHOT=0B0Ah"},
      {counting(211, 7), "ProcessorTcontrolInfo211: tcontrolvalue=6"},
      {counting(212, 24),
       "DOV 64 bit Service Info: DOV 64 bit Service Info=07060504h, "
       "DOV 64 bit Service Addr. Hi=0B0A0908h, DOV 64 bit Service Addr. Lo=0F0E0D0Ch, "
       "DOV 64 bit length=13121110h, DOV 64 bit code entry offset=17161514h"},
      {counting(213, 30).Data(4, {2, 2}),
       "SMBIOS environment support: Misc. Control=Undetermined [2], "
       "Storage Type=EV Look-Up Table [2], Pointer to EV Log size=09080706h, "
       "EV Log Start=0D0C0B0Ah, Pointer to EV Status Word=11100F0Eh, "
       "EV Lookup Table Address Low=15141312h, EV Lookup Table Address High=19181716h, "
       "EV Lookup Table Length=1D1C1B1Ah"},
      {record(214, {'1', '0', 1}),
       "DOVQuillSupportInfo214: SMBIOS214Quillversion=1.0, SMBIOS214StorageType=ZRP NVRAM [1]"},
      {counting(215, 6),
       "vxShaftReplacementInfo215: ECC Warranty Threshold Count for Errors L1&L2 cache=5"},
      {record(216, {6, 0, 1, 2, 2, 0x2A}).String("n").String("v"),
       "fwVersionIndicator: firmwareType=QKChassisFirmware [6], firmwareName=n, firmwareVersion=v"},
      {record(217, {9, 0xC0, 9, 0x05, 9, 0x41}),
       "DOVProcessorDiodeOffset217: ProcessorNumDiode=2, diodeoffset=5, ProcessorNumDiode=3, "
       "diodeoffset=1"},
      {counting(218, 8), "VXQSMBIOSRecordInvalidation218"},
      {record(219, {0xFA}),
       "BrevantROMFeatureSupport219: powerregulatorstatic=Not Supported, "
       "powerregulatordynamic=Supported, oslevelpowermanagement=Not Supported, "
       "xmcPstatemonitoring=Supported"},
      {counting(220, 20).Byte(4, 2),
       "VXQSMBIOSLogicalProcessorMapping220: SMBIOS220numberoflogicalprocessors=2, "
       "SMBIOS220apicid=5, SMBIOS220_197handle=0706h, SMBIOS220core=8, SMBIOS220thread=9, "
       "SMBIOS220apicid=10, SMBIOS220_197handle=0C0Bh, SMBIOS220core=13, SMBIOS220thread=14"},
      {counting(221, 19).Byte(4, 0x18),
       "vxiSCSIMACAddress221: numberOfEmbeddediSCSINICs=1, macEmbDev=1, macDev=2, macFcn=8, "
       "macBus=5, macMacAdr=06-07-08-09-0A-0B"},
      {counting(222, 8), "vxFactInfo222"},
      {record(224, {1}), "TpmInfo: TpmStatus=1"},
      {counting(228, 13),
       "I2CSegmentMapping: SegmentNumber=4, SegmentInformation=12, I2CMuxAddress=6, "
       "ParentSegment=11, I2CMuxType=5"},
      {counting(230, 11).String(6, "m").String(7, "r"),
       "OEMPowerSupply: PowerSupplyHandle=0504h, PowerSupplyManufacturer=m, "
       "PowerSupplyRevisionLevel=r, FRUAccessMethod=8, FRUI2CBus=9, FRUI2CAddress=10"},
  };
  for (const auto& [structure, text] : cases) EXPECT_EQ(shown(structure), text);
}

TEST(OemDecoders, ShowSpecialValues) {
  const Case endings[] = {
      {counting(193, 10).String(9, "0.0"), "PowerPicRevision=Not Available"},
      {record(195, {1}).String("XXXXXAB12"), "ServerSystemID=AB12"},
      {record(195, {1}).String("ABCD"), "ServerSystemID=Not available"},
      {record(195, {0}), "ServerSystemID=Not available"},
      {record(196, {0x0E}),
       "LCDType=Reserved LCD type [7], LcdRevision=0, "
       "LcdAlertSuppression=LCD Suppression not supported"},
      {counting(198, 10), "SystemType=Server"},
      {counting(198, 11).Byte(10, 5), "SystemType=Reserved"},
      {record(206, {0, 0, 7}), "DIMMstatus=Undetermined [7]"},
      {record(211, {1, 1, 0}), "tcontrolvalue=No Information Available [0]"},
      {counting(213, 30).Byte(4, 1), "Pointer to EV Status Word=11100F0Eh"},
      {record(214, {'1', '0', 2}), "SMBIOS214StorageType=Undetermined [2]"},
      {record(216, {0, 0}), "firmwareType=Not available [0]"},
      {record(216, {1, 1}), "firmwareType=Undetermined [257]"},
      {record(216, {1, 0, 0, 1}).String("0.0"), "firmwareVersion=N/A"},
      {record(216, {1, 0, 0, 0, 1, 0x83, 0x12}), "firmwareVersion=Version 0x12 Bootleg 0x3"},
      {record(216, {1, 0, 0, 0, 1, 0x03, 0x92}), "firmwareVersion=0x12"},
      {record(216, {1, 0, 0, 0, 2, 0x2A}), "firmwareVersion=2.a"},
      {counting(216, 19).Data(7, {0, 3}), "firmwareVersion=a09.c0b.e0d.100f.1211"},
  };
  for (const auto& [structure, text] : endings) EXPECT_THAT(shown(structure), EndsWith(text));

  EXPECT_EQ(outline(decode(record(217, {0, 0x82, 0, 0x43}))),
            "DOVProcessorDiodeOffset2170120 (DOV Processor Diode - Type 217)\n"
            "ProcessorNumDiode (Processor Number): 1\n"
            "diodeoffset (Subtract Diode Offset Value): 2\n"
            "ProcessorNumDiode (Processor Number): 2\n"
            "diodeoffset (Add Diode Offset Value): 3\n");
}

TEST(OemDecoders, TraceAVersionFormatThatTheyCannotShow) {
  setDebugEnabled(true);
  EXPECT_THAT(shown(counting(216, 19).Data(7, {0, 0})), Not(HasSubstr("firmwareVersion")));
  EXPECT_THAT(shown(counting(216, 19).Data(7, {0, 0x1B})), Not(HasSubstr("firmwareVersion")));
  EXPECT_EQ(debuggerOutput(),
            "Version data format type 0, No format is available\n"
            "Unknown version data format type: 1b\n");
}

TEST(OemDecoders, ShowOnlyWhatAShortStructureHolds) {
  const Case cases[] = {
      {counting(193, 8),
       "OtherRomInfo: Length=8, RedROMInstalled=4, RedRomDate=Not available, "
       "BootBlockRomDate=Not available"},
      {counting(195, 4), "ServerSystemID"},
      {counting(199, 15), "CPUMicrocodePatchSupport: NumberOfPatches=0"},
      {counting(200, 7), ""},
      {counting(200, 8),
       "serviceRequiredDimSpdInformation: NumberOfSPDBytes=1, SpdByteOffset=6, SpdByteData=7"},
      {counting(203, 5), ""},
      {counting(205, 21).Byte(5, 255), "TarvoEmbeddedROMvirtualDiskTable: NumberOfRomImages=255"},
      {counting(211, 6), "ProcessorTcontrolInfo211"},
      {counting(217, 5).String("A"), "DOVProcessorDiodeOffset217"},
      {counting(220, 9).Byte(4, 255),
       "VXQSMBIOSLogicalProcessorMapping220: SMBIOS220numberoflogicalprocessors=255"},
      {counting(228, 7), "I2CSegmentMapping: SegmentNumber=4, I2CMuxAddress=6, I2CMuxType=5"},
  };
  for (const auto& [structure, text] : cases) EXPECT_EQ(shown(structure), text);
}

TEST(OemDecoders, NeverTakeAFieldFromTheStringsBehindTheFormattedArea) {
  for (uint8_t type = 193; type <= 230; ++type) {
    if (shown(counting(type, 4)).starts_with("SMBSTRUCT")) continue;
    for (size_t size = 0; size <= 36; ++size) {
      // No byte is 1, so none refers to the string. The zero and the 3 ask for a binary version.
      const SmbiosRecord bare = record(type, sim::Bytes(size, 0xFF)).Data(7, {0, 3});
      EXPECT_EQ(shown(SmbiosRecord(bare).String(std::string(40, '\x01'))),
                shown(SmbiosRecord(bare).String(std::string(40, '\xFE'))));
    }
  }
}

SmbiosRecord romInfoWithPals(uint8_t length) {
  return SmbiosRecord(193, length)
      .Word(0x0C, 0x0112)
      .String(0x17, "Yes")
      .Word(0x14, 0x0300)
      .String(0x1B, "sixth");
}

TEST(OemDecoders, HidePalRevisionsOutsideTheFactory) {
  EXPECT_THAT(shown(romInfoWithPals(28)), Not(HasSubstr("PAL")));
}

TEST(OemDecoders, ShowPalRevisionsOfExactlyOneLayoutInTheFactory) {
  writeFile("diagconfig.xml", "<diagConfig><factory/></diagConfig>");
  EXPECT_THAT(shown(romInfoWithPals(28)),
              EndsWith("available, PALRevision2=0x12, PALRevision6=0x00"));
  EXPECT_THAT(shown(romInfoWithPals(29)), Not(HasSubstr("PAL")));
}

TEST(OemDecoders, TranslateTheirOwnWordsButNotTheFirmwares) {
  writeFile("diagconfig.xml", "<diagConfig><factory/></diagConfig>");
  useLanguage("de", {{"Yes", "Ja"}, {"Server", "Diener"}, {"systemROM", "x"}, {"N/A", "x"}});
  EXPECT_THAT(shown(record(198, {0x10})), HasSubstr("QuickLockSupported=Ja, SystemType=Diener"));
  EXPECT_THAT(shown(record(216, {1, 0, 1, 2}).String("Yes").String("0.0")),
              EndsWith("systemROM [1], firmwareName=Yes, firmwareVersion=N/A"));
  EXPECT_EQ(decode(romInfoWithPals(28)).GetValue("property[@name='PALRevision2']/@caption"), "Yes");
}

}  // namespace
}  // namespace comprobe::test
