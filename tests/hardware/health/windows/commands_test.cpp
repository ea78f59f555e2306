#include "hardware/health/indicators.h"
#include "hardware/health/memorystatus.h"
#include "hardware/health/modes.h"
#include "hardware/health/sdr.h"
#include "hardware/health/spd.h"
#include "hardware/health/summaries.h"
#include "tests/hardware/health/windows/fixture.h"

namespace comprobe::test {
namespace {

using sim::Bytes;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

class Command : public HealthTest {
 protected:
  // Every function with a destination, and its first byte afterwards: negative for a failure.
  static std::vector<int> FirstBytes() {
    const auto first = []<typename Reply>(Reply reply, auto fill) {
      reply.fill(0xAA);
      return fill(reply) ? reply[0] : -1 - reply[0];
    };
    return {
        first(SpdInfo{}, [](auto& reply) { return dvmGetSPDInfo(3, 4, reply); }),
        first(std::array<uint8_t, 9>{}, [](auto& reply) { return dvmGetIndicatorInfo(reply); }),
        first(AmpConfiguration{}, [](auto& reply) { return dvmGetAmpConfiguration(&reply); }),
        first(ResMemStatus{}, [](auto& reply) { return dvmGetResMemStatus(&reply); }),
        first(ResMemCartStatus{}, [](auto& reply) { return dvmGetResMemCartStatus(&reply, 2); }),
        first(ResMemDimmStatus{}, [](auto& reply) { return dvmGetResMemDimmStatus(&reply, 1, 5); }),
    };
  }

  static constexpr int kFailedUntouched = -1 - 0xAA;
  static constexpr int kFailedZeroed = -1;
};

TEST_F(Command, RepliesReachTheirDestinations) {
  for (const int number : {1501, 1701, 1705, 1706, 1707}) {
    commands.AnswerWith(number, {static_cast<uint8_t>(number % 100 + number / 100)});
  }
  EXPECT_THAT(FirstBytes(), ElementsAre(23, 16, 4, 18, 22, 24));
  EXPECT_EQ(commands.received, (Commands{{1706, 382, 3, 4},
                                         {1501, 9, 1},
                                         {1700, 116},
                                         {1701, 24},
                                         {1700, 116},
                                         {1705, 60, 2},
                                         {1707, 56, 1, 5}}));
}

TEST_F(Command, FailuresAreTracedAndLeaveNoStaleReply) {
  driver.failing = true;
  const std::string trace = TraceOf([] {
    EXPECT_THAT(FirstBytes(), ElementsAre(kFailedUntouched, kFailedUntouched, kFailedZeroed,
                                          kFailedZeroed, kFailedUntouched, kFailedZeroed));
  });
  EXPECT_THAT(trace,
              HasSubstr("Bad ioctl call - Not supported!...dvmGetResMemCartStatus line 3060\n"));

  driver.present = false;
  EXPECT_EQ(TraceOf([] { EXPECT_THAT(FirstBytes(), Each(kFailedUntouched)); }),
            "unable to open driver...HealthDriverFacade::dvmGetSPDInfo\n"
            "Inside dvmGetIndicatorInfo()\nunable to open driver\n");
}

TEST_F(Command, NoStatusIsAskedWithoutADestinationOrOfACartridgeBeyondTheCount) {
  ResMemCartStatus status{};
  EXPECT_FALSE(dvmGetResMemCartStatus(&status, 3));
  EXPECT_FALSE(dvmGetResMemCartStatus(nullptr, 1) || dvmGetResMemDimmStatus(nullptr, 1, 1) ||
               dvmGetResMemStatus(nullptr) || dvmGetAmpConfiguration(nullptr));
  EXPECT_EQ(commands.received, (Commands{{1700, 116}}));
}

TEST_F(Command, MemoryStateComesFromThreeReplies) {
  const auto ask = [] {
    int32_t cartridges = 99;
    int32_t modules = 99;
    int32_t state = 99;
    const bool settled = dvmGetResMemState(cartridges, modules, state);
    return std::vector<int>{settled, cartridges, modules, state};
  };
  commands.AnswerWith(1702, {0, 0, 0, 0, 5});
  EXPECT_THAT(ask(), ElementsAre(true, 2, 4, 0));
  EXPECT_EQ(commands.received, (Commands{{1711, 6}, {1700, 116}}));

  commands.AnswerWith(1700, {0, 0, 0, 0, 1});
  EXPECT_THAT(ask(), ElementsAre(true, 0, 0, 0));

  commands.AnswerWith(1711, {1, 0, 0, 0, 0, 0xFD});
  commands.AnswerWith(1700, {3, 0, 0, 0, 1});
  EXPECT_THAT(ask(), ElementsAre(false, 0, 3, -1));
  EXPECT_EQ(commands.received.back(), (Commands::value_type{1702, 152, 0xFF}));

  commands.AnswerWith(1702, {1, 0, 0, 0, 5});
  EXPECT_THAT(ask(), ElementsAre(false, 1, 3, 0));

  driver.present = false;
  EXPECT_THAT(ask(), ElementsAre(false, 0, 0, 0));
}

TEST_F(Command, MemoryIsAvailableWhenTheDriverSaysSo) {
  EXPECT_TRUE(dvmIsResidentMemoryAvailable());
  commands.AnswerWith(1711, {0, 1, 1, 1, 1, 1});
  EXPECT_FALSE(dvmIsResidentMemoryAvailable());
  commands.refused = {1711};
  EXPECT_THAT(TraceOf([] { EXPECT_FALSE(dvmIsResidentMemoryAvailable()); }),
              EndsWith("dvmIsResidentMemoryAvailable: submitIoctl failed\n"));
  driver.present = false;
  EXPECT_FALSE(dvmIsResidentMemoryAvailable());
}

TEST_F(Command, TheMemorySummaryShowsCountsAndTranslatedFlags) {
  useLanguage("de", {{"Yes", "Ja"}, {"Supports raid", "Kann RAID"}});
  Bytes configuration{4};
  configuration.resize(100);
  configuration[12] = 7;
  configuration[99] = 1;
  commands.AnswerWith(1700, configuration);

  const XmlObject summary(dvmGetResilientMemoryXml());
  EXPECT_EQ(summary.GetAttribute("name"), "resilientMemoryInfo");
  EXPECT_EQ(summary.children().size(), 25U);
  EXPECT_EQ(summary.GetPropertyValue("numberOfModules"), "4");
  EXPECT_EQ(summary.GetPropertyValue("numberOfCartridges"), "0");
  EXPECT_EQ(summary.GetValue("property[@name='supportsRaid']/@caption"), "Kann RAID");
  EXPECT_EQ(summary.GetPropertyValue("supportsRaid"), "Ja");
  EXPECT_EQ(summary.GetPropertyValue("configuredForDualBoardMirrored"), "Ja");
  EXPECT_EQ(summary.Select("property[@value='No']").size(), 21U);
}

TEST_F(Command, AccessReadsAndWritesTheDriversBytes) {
  commands.cells = {{0x030004, 0x5A}, {6, 3}};
  SpdAddress address{1, 2, 3, 4};
  EXPECT_TRUE(dvmSpdRead(address));
  EXPECT_THAT(address, ElementsAre(0x5A, 2, 3, 4));
  EXPECT_TRUE(dvmSpdWrite(address));
  uint8_t status = 0;
  EXPECT_TRUE(dvmGetHealthLEDStatus(true, status));
  EXPECT_EQ(commands.cells, (decltype(commands.cells){{0x030004, 1}, {6, 40}}));

  commands.cells.clear();
  EXPECT_FALSE(dvmSpdRead(address) || dvmSpdWrite(address) || dvmGetHealthLEDStatus(true, status));
  EXPECT_EQ(address[0], 0x5A);
  EXPECT_EQ(status, 3);
}

TEST_F(Command, SingleBytesAreTracedBeforeAndAfter) {
  commands.AnswerWith(1501, {1, 2});
  commands.AnswerWith(1503, {0x80, 2, 3});
  EXPECT_EQ(dvmReadIndicatorByte(), 2);
  EXPECT_EQ(TraceOf([] { EXPECT_EQ(dvmReadCommand1503(), 0x80); }),
            "0x0 0x0 0x0 \n0xffffff80 0x2 0x3 \n");
  EXPECT_EQ(commands.received, (Commands{{1501, 5}, {1503, 3}}));
  driver.failing = true;
  EXPECT_EQ(dvmReadIndicatorByte(), 0);
}

TEST_F(Command, TheModeIsSentAndReservedRequestsAreRefused) {
  EXPECT_TRUE(dvmSendModeRequest(true));
  EXPECT_EQ(commands.mode, 1);
  EXPECT_TRUE(dvmSendModeRequest(false));
  EXPECT_EQ(commands.mode, 2);
  EXPECT_FALSE(dvmSendReservedRequest0() || dvmSendReservedRequest1(0));
}

TEST_F(Command, SensorDataRecordsArePaddedWithZerosAndUntouchedByFailure) {
  driver.AnswerWith(0x7224C, {1, 2});
  driver.AnswerWith(0x72260, {3, 4, 5, 6, 7});
  Bytes reply(4, 0xAA);
  EXPECT_TRUE(dvmGetSdrInfo(reply));
  EXPECT_EQ(reply, (Bytes{1, 2, 0, 0}));
  EXPECT_TRUE(dvmGetSdrExtension(Bytes{2, 9, 0}, reply));
  EXPECT_EQ(driver.calls.back().input, (Bytes{2, 9, 0}));

  driver.failing = true;
  EXPECT_FALSE(dvmGetSdrInfo(reply) || dvmGetSdrExtension(Bytes{2, 9, 0}, reply));
  EXPECT_EQ(reply, (Bytes{3, 4, 5, 6}));
}

}  // namespace
}  // namespace comprobe::test
