// What the channel's clients make of bytes and texts from outside, without any exchange.

#include <gmock/gmock.h>

#include <random>
#include <stdexcept>

#include "common/persistence/iptstream.h"
#include "common/persistence/optstream.h"
#include "hardware/mgmt/controller/frureader.h"
#include "hardware/mgmt/controller/hexdigits.h"
#include "hardware/mgmt/wendlecontroller.h"
#include "tests/hardware/mgmt/fru/fruimage.h"
#include "tests/support/files.h"
#include "tests/support/statefile.h"

namespace comprobe::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using Bytes = std::vector<uint8_t>;

I2CTopology topologyOf(const std::string& attributes) {
  return I2CTopology::FromConfiguration(XmlObject("<APPARATUS " + attributes + "/>"));
}

TEST(HexDigits, ReadFromTheLeftAndCountAnythingElseAsZero) {
  EXPECT_EQ(hexDigit(""), 0);
  EXPECT_EQ(hexByte("5"), 0x50);
  EXPECT_EQ(hexByte("0c"), 0);
  EXPECT_EQ(hexWord("E801h"), 0xE801);
  EXPECT_EQ(hexDword("9AF0e401"), 0x9AF00401U);
}

TEST(Topology, ComesFromTheAttributesOfTheConfiguration) {
  const I2CTopology given = topologyOf(R"(PCIID="x1" bus="B7" method="scan chain" register="1F")"
                                       R"( bus0="01" bus1="04" bus2="0c" bus7="8" slave="No")");
  EXPECT_EQ(given.pciId, "x1");
  EXPECT_EQ(given.bus, 0x0B);
  EXPECT_EQ(given.muxMethod, MuxMethod::ScanChain);
  EXPECT_EQ(given.muxRegister, 0x1F);
  EXPECT_THAT(given.busValues, ElementsAre(1, 4, 0, 0, 0, 0, 0, 0x80));
  EXPECT_EQ(given.muxClearMask, 0x7A);
  EXPECT_TRUE(given.slaveIsNo);
  EXPECT_FALSE(given.isolateIsNo);

  EXPECT_EQ(topologyOf(R"(method="Gpio")").muxMethod, MuxMethod::Gpio);
  EXPECT_EQ(topologyOf("").muxMethod, MuxMethod::None);
  EXPECT_EQ(topologyOf("").muxClearMask, 0xFF);
  EXPECT_EQ(topologyOf("").pciId, "n/a");
}

TEST(Packets, NoSizeFieldLeadsOutsideItsArea) {
  Bytes packet = {14, 0, 0, 0, 0x43, 0x80, 0, 0, 0, 0, 0, 0, 'a', 'b', 'c'};
  EXPECT_EQ(xmlPieceOf(packet), "ab");
  EXPECT_EQ(packetIn(packet)->size(), 14U);

  packet[0] = 11;
  EXPECT_EQ(xmlPieceOf(packet), "");

  packet[1] = 0xFF;
  EXPECT_EQ(xmlPieceOf(packet), "abc");
  EXPECT_FALSE(packetIn(packet));

  Bytes stump = {2, 0, 0};
  renewSequence(stump);
  EXPECT_THAT(stump, ElementsAre(2, 0, 0));
  EXPECT_FALSE(packetIn(stump));
}

/// A saved controller with something other than 0 in nearly every member.
std::string savedController() {
  const auto block = [](size_t size, std::string bytes = "") {
    bytes.resize(size);
    return statefile::count(size) + bytes;
  };
  const std::string request = "\x39\0\1\1\x72\0"s + std::string(90, 'x');
  const std::string ioBase = "\0\xE4"s;
  const std::string topology = "\x10\5\1\2\3\4\5\6\7\x08\1\0\1\xF0"s;
  return statefile::created(0, "WendleController") + "\1\2" + block(6144, request) +
         block(6144, "reply") + block(4096, "reserved") + "\3\4" + statefile::text("id") +
         statefile::text("t") + ioBase + topology + block(4096, "sent") + block(4096, "received") +
         block(4096, "reserved too");
}

std::unique_ptr<WendleController> restore(const std::string& bytes) {
  WendleController::RegisterClass();
  writeFile("state", bytes);
  return iptstream("state").ReadRoot<WendleController>();
}

std::string save(WendleController& controller) {
  optstream("state").WritePointer(&controller);
  return readFile("state");
}

TEST(ControllerRecord, SurvivesRestoringAndCopyingByteForByte) {
  const auto restored = restore(savedController());
  EXPECT_EQ(restored->GetIOBase(), 0xE400);
  EXPECT_TRUE(save(*restored) == savedController());
  EXPECT_TRUE(save(*cloneOf(*restored)) == savedController());

  WendleController assigned;
  EXPECT_EQ(assigned.Assign(XmlObject()), nullptr);
  assigned.Assign(*restored);
  EXPECT_TRUE(save(assigned) == savedController());
}

TEST(ControllerRecord, IsRefusedWhenCutOrWithABlockOfAnotherSize) {
  std::string bytes = savedController();
  EXPECT_THROW(restore(bytes.substr(0, bytes.size() - 1)), std::runtime_error);
  bytes[bytes.size() - 4096 - 8] = 1;
  EXPECT_THROW(restore(bytes + "x"), std::runtime_error);
}

TEST(ControllerRecord, ClearPacketKeepsSixBytesAndStopsAtTheEndOfTheBuffer) {
  std::string expected = savedController();
  const size_t packet = expected.find("\x39\0\1\1"s);
  auto controller = restore(expected);
  EXPECT_EQ(controller->ClearPacket(), 0);
  EXPECT_TRUE(save(*controller) == expected.replace(packet + 6, 73, 73, '\0'));

  controller = restore(expected.replace(packet, 2, "\xFF\xFF"));
  controller->ClearPacket();
  EXPECT_TRUE(save(*controller) == expected.replace(packet + 6, 90, 90, '\0'));
}

/// What `readRestOfFru` does with an EEPROM that is all zeros after `contents`.
struct FruRead {
  explicit FruRead(Bytes contents) {
    contents.resize(FRU_MAX_SIZE);
    std::array<uint8_t, FRU_MAX_SIZE> image{};
    ByteView(contents).Clip(0, 8).CopyTo(image);
    VxFruParser parser;
    size = readRestOfFru(parser, image, [&](uint16_t offset, std::span<uint8_t> chunk) {
      chunks.push_back(ByteView(contents).Field(offset, chunk.size()).value().CopyTo(chunk));
    });
    EXPECT_TRUE(
        std::ranges::equal(ByteView(image).Clip(0, size), ByteView(contents).Clip(0, size)));
  }

  size_t size = 0;
  std::vector<size_t> chunks;
};

/// An image whose one area starts at 8 times `units`, with these bytes.
Bytes imageWith(FruImage::Area area, uint8_t units, const Bytes& bytes = {}) {
  Bytes image = {1, 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(-1 - units)};
  image[area] = units;
  image.resize(std::max(8, 8 * units));
  return FruImage::Join({image, bytes});
}

TEST(FruReader, ReadsInChunksUpToEachLengthThatItFinds) {
  EXPECT_THAT(FruRead(imageWith(FruImage::kProduct, 0x10, {1, 4})).chunks,
              ElementsAre(30, 30, 30, 30, 2, /* the area: */ 30, 4));
  EXPECT_THAT(FruRead(imageWith(FruImage::kRecords, 12, {0xD0, 2, 20})).chunks,
              ElementsAre(30, 30, 30, 3, /* the record: */ 25));
}

TEST(FruReader, StopsWhereTheImageStopsMakingSense) {
  Bytes garbageAfterArea(12);
  garbageAfterArea[1] = 1;
  garbageAfterArea[11] = 32;
  const struct {
    const char* what;
    Bytes eeprom;
    size_t size;
  } cases[] = {
      {"no area", imageWith(FruImage::kBoard, 0), 0},
      {"bad header", {1, 0, 0, 5, 0, 0, 0, 0}, 8},
      {"area at the very end", imageWith(FruImage::kInternalUse, 0x80), 1024},
      {"area of 512 bytes", imageWith(FruImage::kBoard, 1, {1, 64}), 524},
      {"area too long for the image", imageWith(FruImage::kBoard, 1, {1, 127}), 10},
      {"256 after the area", imageWith(FruImage::kBoard, 1, garbageAfterArea), 20},
      {"record of 249 bytes", imageWith(FruImage::kRecords, 1, {0xD0, 2, 249}), 267},
      {"record of 250 bytes", imageWith(FruImage::kRecords, 1, {0xD0, 2, 250}), 13},
      {"record that just fits", imageWith(FruImage::kRecords, 125, {0xD0, 2, 14}), 1024},
      {"record one too long", imageWith(FruImage::kRecords, 125, {0xD0, 2, 15}), 1005},
  };
  for (const auto& c : cases) EXPECT_EQ(FruRead(c.eeprom).size, c.size) << c.what;
}

TEST(FruReader, StaysInsideTheImageWhateverTheEepromHolds) {
  std::minstd_rand random;
  for (int units = 0; units < 256; ++units) {
    for (const auto area : {FruImage::kInternalUse, FruImage::kProduct, FruImage::kRecords}) {
      Bytes noise(FRU_MAX_SIZE);
      for (uint8_t& byte : noise) byte = static_cast<uint8_t>(random() % (units + 1));
      EXPECT_LE(FruRead(imageWith(area, static_cast<uint8_t>(units), noise)).size, FRU_MAX_SIZE);
    }
  }
}

}  // namespace
}  // namespace comprobe::test
