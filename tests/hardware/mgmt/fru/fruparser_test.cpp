#include "hardware/mgmt/fru/fruparser.h"

#include <gmock/gmock.h>

#include "tests/hardware/mgmt/fru/fruimage.h"

namespace comprobe::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Bytes = FruImage::Bytes;
using enum FruImage::Area;

constexpr auto text = FruImage::Text;
const Bytes kBinaryField = {0x02, 0xAA, 0xBB};

std::string fruData(const Bytes& image, FruOutputMode mode) {
  VxFruParser parser;
  parser.SetName("Mezz1");
  return parser.Parse(image, mode).ToString();
}

// "name=value" for each property, as a caller reads them from the text.
std::vector<std::string> properties(const Bytes& image, FruOutputMode mode) {
  std::vector<std::string> found;
  const XmlObject root(fruData(image, mode));
  for (const XmlObject* property : root.GetChildren("property")) {
    found.push_back(property->GetAttribute("name") + "=" + property->GetAttribute("value"));
  }
  return found;
}

FruParseStatus statusOf(const Bytes& image) {
  VxFruParser parser;
  parser.Parse(image, FruOutputMode::Full);
  return parser.status();
}

// Ports 0, 1 and 2 are present; port 1's pair is 0, 0, and port 2's has only its second byte set.
Bytes portRecord(const Bytes& descriptorsAndIds) {
  Bytes data(47);
  data[3] = 0x30;
  data[11] = data[12] = data[13] = 1;
  data[29] = data[34] = 1;
  return FruImage::Join({data, descriptorsAndIds});
}

FruImage fullImage() {
  return FruImage()
      .Raw(kInternalUse, {1, 0x55, 0x66})
      .Info(kChassis, {text("CH-1 "), text("CS2")})
      .Info(kBoard, {text("Maker"),
                     text(" Card "),
                     text("SN-3"),
                     text("SP4"),
                     text("F5"),
                     {0x06, 0xD3, 0x12, 0x34, 0x56, 0xB0, 0x01}})
      .Info(kProduct, {text("M"), text("N"), text("SKU"), kBinaryField, text("PS"), text("Tag")})
      .Append(Bytes(8, 0xFF))
      .Record(portRecord({2, 0x00, 0x00, 0x11, 'A', 0, 2, 0xA0, 0xA1, 0xC0, 0xC1}))
      .Record(FruImage::AddressList(3, {1, 2, 3, 4, 5, 0xFE}), /*last=*/true)
      .Append(Bytes(16, 0xFF));
}

TEST(FruParser, WritesEveryAreaInOrder) {
  const Bytes image = fullImage().bytes();
  const int checksum = image[image[kRecords] * 8 - 9];
  EXPECT_THAT(
      properties(image, FruOutputMode::Full),
      ElementsAre("fruStatus=FRU EEPROM parsed OK...", "chassisPartNumber=CH-1",
                  "chassisPartNumber=CH-1", "chassisSerialNumber=CS2", "boardManufactureName=Maker",
                  "boardProductName=Card", "isBoardSerialNumberValid=No", "boardSerialNumber=SN-3",
                  "boardOEMAssemblyPartNumber=123456-001", "boardSparePartNumber=SP4",
                  "boardFruFileId=F5", "productManufactureName=M", "productProductName=N",
                  "productSKUNumber=SKU", "productSerialNumber=PS", "productAssetTag=Tag",
                  "productChecksum=" + std::to_string(checksum), "MezzPortID0=a0:a1",
                  "MezzPortID1=a0:a1", "MezzPortID2=c0:c1", "MezzPortID3=01:02:03",
                  "MezzPortID4=04:05:fe"));
  EXPECT_THAT(fruData(image, FruOutputMode{7}), HasSubstr(R"(description="Card">)"));
  EXPECT_THAT(properties(image, FruOutputMode::Chassis),
              ElementsAre("chassisPartNumber=CH-1", "chassisSerialNumber=CS2"));
}

TEST(FruParser, WritesItsFourForms) {
  const Bytes empty = FruImage().Append({'a', '-', ' ', '<'}).bytes();
  const std::string row =
      R"(<property name="0000 - 000B" caption="0000 - 000B" hexData="1" value="01 00 00 00   )"
      R"(00 00 00 FF   61 2D 20 3C   ________________ .  .  .  .    .  .  .  .    a  -     .   "/>)";
  EXPECT_EQ(
      fruData(empty, FruOutputMode::Full),
      R"(<device name="Mezz1" class="bladesOption" caption="Mezzanine Fru Data" )"
      "description=\"Mezzanine Fru Data\">\n\n\n\n"
      R"(        <property name="fruStatus" caption="FRU Status" value="FRU EEPROM parsed OK..."/>)"
      "\n"
      R"(      <structure name="RawFruData_Mezz1" caption="Fru Data from EEPROM" techDetail="1">)"
      "\n        " +
          row + "\n      </structure>\n</device>\n");
  EXPECT_EQ(fruData(empty, FruOutputMode::Board),
            "\n\n    <MultiRecordSection>\n    </MultiRecordSection>\n");
  EXPECT_THAT(fruData(Bytes(8, 1), FruOutputMode::Board),
              testing::AllOf(HasSubstr("fruHeaderError"), HasSubstr("RawFruData_Mezz1")));
  for (const size_t size : {0, 7, 1025}) {
    EXPECT_EQ(fruData(Bytes(size), FruOutputMode::Full),
              "\n\n    <property name=\"fruReadBufEmptyError\" caption=\"EEPROM read failure\" "
              "value=\"Verify FRU data\"/>\n");
  }
}

TEST(FruParser, DecodesEachKindOfField) {
  const struct {
    Bytes field;
    const char* value;
  } cases[] = {
      {{0x44, 0x09, 0xAB, 0xCD, 0xEF}, "09 -.  B"},
      {{0x83, 0x29, 0xDC, 0xA6}, "IPMI"},
      {{0x81, 0xE1}, "A"},
      {text("123456789012345678901234567890"), "12345678901234567890123"},
      {{0xC3, 'a', 0, 'b'}, "a"},
  };
  for (const auto& [field, value] : cases) {
    EXPECT_THAT(properties(FruImage().Info(kChassis, {field}).bytes(), FruOutputMode::Chassis),
                testing::Contains(std::string("chassisPartNumber=") + value));
  }
}

TEST(FruParser, StopsABoardWalkWhereItsFieldsStopMakingSense) {
  const auto board = [](std::initializer_list<Bytes> fields) {
    return properties(FruImage().Info(kBoard, fields).bytes(), FruOutputMode::Board);
  };
  EXPECT_THAT(board({kBinaryField, text("Card"), kBinaryField, text("lost")}),
              ElementsAre("boardProductName=Card"));
  EXPECT_THAT(board({text("Maker"), {0xFF, 'x'}}), ElementsAre("boardManufactureName=Maker"));

  // Neither a short field nor the type/length byte after an empty one is a marked number.
  const Bytes none(5, 0xC0);
  EXPECT_THAT(board({none, {0x02, 0xD7, 'x'}, {0xC0}, text("1234567890123456789")}), ElementsAre());
  EXPECT_THAT(board({none,
                     {0x06, 0xD5, 1, 2, 3, 4, 5},
                     text("\xD7"
                          "ABCDEFGHIJK")}),
              ElementsAre("boardOEMAssemblyPartNumber=ABCDEFGHIJ"));
}

TEST(FruParser, ReportsWhatIsWrongWithAnImage) {
  const Bytes longField = text(std::string(60, 'x'));
  const Bytes record = FruImage::AddressList(1, {7});
  Bytes cutRecord = FruImage().Record(record).bytes();
  cutRecord.pop_back();
  // With the header, the 1024 bytes that an image may hold.
  Bytes fillingArea(1016);
  fillingArea[0] = 1;
  fillingArea[1] = 127;
  fillingArea.back() = 0x100 - 128;
  const struct {
    Bytes image;
    int status;
  } cases[] = {
      {FruImage().Info(kProduct, {longField, longField, longField, longField, longField}).bytes(),
       0},
      {FruImage().Record(record).Append({0xFF, 0xFF}).bytes(), 0},
      {FruImage().Raw(kProduct, fillingArea).bytes(), 0},
      {{2, 0, 0, 0, 0, 0, 0, 0xFE}, 2},
      {FruImage().Raw(kInternalUse, {2}).bytes(), 4},
      {FruImage().Raw(kChassis, {1, 0}).bytes(), 5},
      {FruImage().Raw(kBoard, {2, 1, 0xFD}).bytes(), 6},
      {FruImage().Raw(kProduct, {2, 1, 0xFD}).bytes(), 7},
      {FruImage().Record(record, false, 0xC0).bytes(), 8},
      {FruImage().Raw(kChassis, {1, 1}).Info(kBoard, {}).bytes(), 12},
      {FruImage().Raw(kBoard, {1, 2, 0xFD}).bytes(), 13},
      {cutRecord, 13},
  };
  for (const auto& [image, status] : cases) EXPECT_EQ(static_cast<int>(statusOf(image)), status);
}

TEST(FruParser, ReadsEachRecordOnceWhenOverlappingAreasFillTheCopy) {
  Bytes area(512);
  area[0] = 1;
  area[1] = 64;
  area.back() = 0x100 - 65;
  const Bytes image = FruImage()
                          .Raw(kChassis, {})
                          .Raw(kBoard, {})
                          .Raw(kProduct, area)
                          .Record(FruImage::AddressList(1, {7}))
                          .Record(FruImage::AddressList(1, {8}), /*last=*/true)
                          .bytes();
  EXPECT_EQ(statusOf(image), FruParseStatus::ImageFull);
  EXPECT_THAT(properties(image, FruOutputMode::MultiRecord),
              ElementsAre("MezzPortID0=07", "MezzPortID1=08"));
}

TEST(FruParser, ReadsFiveRecordsAtMostAndOnlyWholeIdentifiers) {
  FruImage six;
  for (uint8_t i = 0; i < 6; ++i) six.Record(FruImage::AddressList(1, {i}));
  EXPECT_THAT(properties(six.bytes(), FruOutputMode::MultiRecord), testing::SizeIs(5));

  const auto ports = [](const Bytes& tail) {
    return properties(FruImage().Record(portRecord(tail)).bytes(), FruOutputMode::MultiRecord);
  };
  EXPECT_THAT(ports({1, 0xF0, 0, 2, 1, 2, 3}),
              ElementsAre("MezzPortID0=01:02", "MezzPortID1=01:02", "MezzPortID2="));
  for (const Bytes& tail : {Bytes{0, 0xF0, 0, 1, 1, 2}, Bytes{1, 0xA0, 0, 1, 1, 2}}) {
    EXPECT_THAT(ports(tail), ElementsAre("MezzPortID0=", "MezzPortID1=", "MezzPortID2="));
  }
}

TEST(FruParser, FindsTheAreaThatStartsLast) {
  VxFruParser parser;
  const auto last = parser.GetLastAreaOffset(Bytes{1, 2, 0x80, 9, 9, 3, 0, 0});
  EXPECT_EQ(last.offset, 72U);
  EXPECT_EQ(last.type, FruSectionType::Board);
  EXPECT_EQ(parser.GetLastAreaOffset(Bytes{1, 0x80, 0, 0, 0, 0, 0, 0}).offset, 1024U);
  EXPECT_EQ(parser.status(), FruParseStatus::Ok);
  EXPECT_EQ(parser.GetLastAreaOffset(Bytes{1, 0x81, 0, 0, 0, 0, 0, 0}).offset, 0U);
  EXPECT_EQ(parser.status(), FruParseStatus::InvalidAreaLength);
}

TEST(FruParser, SurvivesEveryCutAndEveryCorruptedByte) {
  const Bytes image = fullImage().bytes();
  for (size_t i = 0; i < image.size(); ++i) {
    Bytes corrupted = image;
    corrupted[i] ^= 0xFF;
    for (const Bytes& bytes : {Bytes(image.begin(), image.begin() + i), corrupted}) {
      EXPECT_NO_THROW(XmlObject{fruData(bytes, FruOutputMode::MultiRecord)}) << i;
    }
  }
}

}  // namespace
}  // namespace comprobe::test
