#include "hardware/mgmt/wendleinterface.h"

#include <stdexcept>

#include "common/debug/debuglog.h"
#include "common/text/format.h"
#include "hardware/mgmt/channellock.h"
#include "tests/hardware/mgmt/windows/channeltest.h"
#include "tests/support/errors.h"
#include "tests/support/files.h"

namespace comprobe::test {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::string describe(ChannelStatus status) {
  return status == kOk ? "" : "status " + std::to_string(status);
}

class XmcInterface : public ChannelTest {
 protected:
  /// Made without a probe, so it is not usable.
  WendleInterface client{0x1234};
};

TEST_F(XmcInterface, TheProbeFindsTheVersionsOrLeavesThemZero) {
  // clang-format off
  checkRetries({
      {"no library", {}, {0, 0, 0, 0}, "0 0.0", [] { channels().library.present = false; }},
      {"healthy", {}, {2, 1, 1, 143}, "usable 3 1.50", [] { channels().library.present = true; }},
      {"library not ready", {{Call::Initialize, 9}}, {0, 0, 0, 5}, "0 0.0"},
      {"query refused", {}, {2, 1, 1, 143}, "0 0.0", [] { forceErrorCode(5); }},
      {"too old", {}, {2, 1, 1, 143}, "1 1.50", [] { processor().status.hardware = 1; }},
      {"no processor", {}, {5, 0, 0, 10555}, "0 0.0", [] { channels().RemoveProcessor(); }},
  }, [] {
    const WendleInterface probed;
    return stringPrintf("%s%u %u.%u", probed.usable() ? "usable " : "", probed.hardwareVersion(),
                        probed.firmwareMajor(), probed.firmwareMinor());
  });
  // clang-format on
}

TEST_F(XmcInterface, RetriesAndGivesUpByItsOwnRules) {
  // clang-format off
  const std::vector<RetryCase> cases = {
      {"healthy", {}, {1, 1, 1, 23}},
      {"library not ready", {{Call::Initialize, 9, 6}}, {0, 0, 0, 26}, "status 9"},
      {"no channel", {{Call::Create, 9, 6}}, {6, 0, 0, 10067}, "status 9"},
      {"full", {{Call::Send, kFull}}, {1, 1, 0, 18}, "status 20"},
      {"broken 14 times", {{Call::Send, kBroken, 14}}, {15, 15, 1, 1577}},
      {"broken 15 times", {{Call::Send, kBroken, 15}}, {16, 15, 0, 1683}, "status 7"},
      {"ten creations fail in all",
       {{Call::Send, kBroken, 2}, {Call::Create, kOk}, {Call::Create, 9, 4}, {Call::Create, kOk},
        {Call::Create, 9, 6}}, {12, 2, 0, 20336}, "status 9"},
      {"receive broken", {{Call::Receive, kBroken}}, {1, 1, 1, 18}, "status 7"},
      {"empty, then broken", {{Call::Receive, kEmpty}, {Call::Receive, kBroken, 9}},
       {1, 1, 11, 1023}},
      {"empty for good", {{Call::Receive, kEmpty, 11}}, {1, 1, 11, 1018}, "status 21"},
      {"no reply flag", {}, {1, 1, 1, 23}, "", [] { forceField<uint16_t>(4, 0x02); }},
      {"ten strays", {}, {1, 1, 11, 1023}, "", [] { processor().strayReplies = 10; }},
      {"eleven strays", {}, {1, 1, 11, 1018}, "status 21", [] { processor().strayReplies = 11; }},
      {"another command", {}, {1, 1, 11, 1018}, "status 21", [] { answerAnotherCommand(11); }},
  };
  // clang-format on
  checkRetries(cases, [&] {
    Bytes reply(100);
    const ChannelStatus status = client.SendMPIFPacket(reply, packet(8, 0x02));
    EXPECT_EQ(reply == Bytes(100), status != kOk) << "only its own reply reaches the caller";
    return describe(status);
  });
  EXPECT_THAT(channels().createTimeouts, Each(testing::AnyOf(10U, 1000U)));
  EXPECT_THAT(channels().receiveWaits, Each(1000U));
}

TEST_F(XmcInterface, TheVentrumExchangeHasRulesOfItsOwn) {
  // clang-format off
  const std::vector<RetryCase> cases = {
      {"full for a while", {{Call::Send, kFull, 4}}, {1, 5, 1, 123}},
      {"full for good", {{Call::Send, kFull, 5}}, {1, 5, 0, 18}, "status 20"},
      {"broken", {{Call::Send, kBroken}}, {1, 1, 0, 18}, "status 7"},
      {"empty for a while", {{Call::Receive, kEmpty, 4}}, {1, 1, 5, 523}},
      {"empty for good", {{Call::Receive, kEmpty, 5}}, {1, 1, 5, 518}, "status 21"},
      {"receive broken", {{Call::Receive, kBroken}}, {1, 1, 1, 118}, "status 7"},
      {"another command", {}, {1, 1, 1, 123}, "", [] { answerAnotherCommand(1); }},
  };
  // clang-format on
  Bytes request = packet(8, 0x02);
  request.resize(50);
  checkRetries(cases, [&] {
    Bytes reply = packet(17, 0);
    reply.resize(18, 0xEE);
    const ChannelStatus status = client.VentrumCommand(request, reply);
    EXPECT_EQ(sim::get<uint16_t>(reply, 16), status == kOk ? 0xEE32 : 0xEE00);
    return describe(status);
  });
  EXPECT_THAT(takeRequests(), Each(packet(8, 0x02)));
  EXPECT_THAT(channels().receiveWaits, Each(2000U));

  Bytes reply = packet(100, 0);
  EXPECT_EQ(client.VentrumCommand(request, std::span(reply).first(99)), 1U);
  request[0] = 51;
  EXPECT_EQ(client.VentrumCommand(request, reply), 1U);
  EXPECT_THAT(takeRequests(), IsEmpty());
}

TEST_F(XmcInterface, AFailedStepIsTracedWithTheLibrarysTextIfAny) {
  channels().library.present = false;
  setDebugEnabled(true);
  EXPECT_FALSE(client.GetStatus());
  channels().library.present = true;
  channels().Script(Call::Send, kFull);
  EXPECT_FALSE(client.GetStatus());
  EXPECT_THAT(debuggerOutput(),
              AllOf(HasSubstr("OpenChannel() DarAdCM: error=1, \"\".\n"),
                    HasSubstr("SendCommand() DarAdCM: error=20, \"send queue full\".\n")));
}

TEST(XmcInterfaceClose, ItsFailureIsReportedUnlessAnotherCameFirst) {
  WendleInterface client(0);
  Bytes reply(100);
  channels().Script(Call::Close, 9, 2);
  EXPECT_EQ(client.SendMPIFPacket(reply, packet(8, 0x02)), 9U);
  channels().Script(Call::Send, kFull);
  EXPECT_EQ(client.SendMPIFPacket(reply, packet(8, 0x02)), kFull);
}

TEST_F(XmcInterface, EveryChannelHasOneOwner) {
  client.OpenChannel();
  client.OpenChannel();
  EXPECT_EQ(WendleInterface(client).GetIOBase(), 0x1234);
  EXPECT_EQ(openChannels(), 1);
  client = WendleInterface();
  EXPECT_TRUE(client.usable());
  EXPECT_EQ(client.hardwareVersion(), 3U);
}

TEST_F(XmcInterface, TheLocksTimeOutPassesThroughAllButTheVersionTests) {
  const ChannelLock other;
  EXPECT_THROW(WendleInterface(), std::runtime_error);
  EXPECT_THROW(client.GetStatus(), std::runtime_error);
  EXPECT_FALSE(client.IsFirmwareAtLeast126());
}

TEST_F(XmcInterface, JudgesFirmwareByHardwareAndApplication) {
  const struct {
    uint32_t hardware;
    uint16_t firmware;
    uint8_t application;
    std::array<bool, 4> usableGeneration4AtLeast126And128;
  } cases[] = {
      {1, 0x0300, 4, {false, false, false, false}}, {2, 0x011D, 3, {false, false, false, false}},
      {2, 0x011E, 3, {true, false, false, false}},  {2, 0x0200, 4, {true, false, false, false}},
      {3, 0x0119, 4, {true, false, false, false}},  {3, 0x011B, 0, {true, false, true, false}},
      {4, 0x011A, 3, {true, false, true, false}},   {5, 0x011C, 3, {true, false, true, true}},
      {4, 0x0001, 4, {true, true, true, true}},     {4, 0x0300, 5, {true, false, false, false}},
  };
  for (const auto& c : cases) {
    processor().status = {c.firmware, c.hardware, c.application};
    EXPECT_EQ((std::array{client.IsFirmwareUsable(), client.IsGeneration4Application(),
                          client.IsFirmwareAtLeast126(), client.IsFirmwareAtLeast128()}),
              c.usableGeneration4AtLeast126And128)
        << "hardware " << c.hardware << ", firmware " << c.firmware;
  }
}

TEST_F(XmcInterface, AFailedStatusQueryChangesNothing) {
  processor().status.boardClass = 9;
  EXPECT_EQ(client.isXMC4().boardClass, 9);
  EXPECT_TRUE(client.GetStatus());
  EXPECT_EQ(processor().requests.back(), packet(8, 0x02));
  processor().status = {.hardware = 4, .flag = 2};
  EXPECT_FALSE(client.GetStatus());

  const auto query = [&] { client.isXMC4(); };
  forceErrorCode(5);
  EXPECT_EQ(raised<std::runtime_error>(query),
            "WendleInterface::isXMC4 - Error code received in return packet");
  channels().Script(Call::Send, kFull);
  EXPECT_EQ(raised<std::runtime_error>(query),
            "WendleInterface::isXMC4 - MPIFF transaction failed status");
  EXPECT_EQ(client.hardwareVersion(), 3U);
}

Bytes ioBitsPacket(uint8_t operation, uint8_t index, uint8_t value = 0) {
  return packet(28, 0x88, {{operation, 0, 0, 0, index}, Bytes(14), {value}});
}

TEST_F(XmcInterface, IoBitsGoByCommandWhenTheFirmwareIsUsable) {
  client = WendleInterface();
  processor().requests.clear();
  client.WriteIOBitsOp4(21, 0x300, 0x44);
  client.WriteIOBitsOp5(21, 0x300, 0x55);
  EXPECT_EQ(client.ReadIOBitsOp1(21), 0x55);
  EXPECT_EQ(client.ReadIOBitsOp2(21, 0x300), 0x44);
  EXPECT_EQ(client.ReadIOBitsOp3(21, 0x300), 0x55);
  EXPECT_EQ(client.ReadIOBitsOp10(21, 0x300), 0x44);
  EXPECT_THAT(processor().requests,
              ElementsAre(ioBitsPacket(4, 5, 0x44), ioBitsPacket(5, 21, 0x55), ioBitsPacket(1, 21),
                          ioBitsPacket(2, 5), ioBitsPacket(3, 21), ioBitsPacket(10, 5)));
}

TEST_F(XmcInterface, IoBitsGoToThePortsWhenItIsNot) {
  machine().ports.AddLatches(0x315);
  client.WriteIOBitsOp4(21, 0x300, 0x44);
  EXPECT_EQ(client.ReadIOBitsOp2(21, 0x300), 0x44);
  client.WriteIOBitsOp5(21, 0x300, 0x55);
  EXPECT_EQ(client.ReadIOBitsOp3(21, 0x300), 0x55);
  EXPECT_EQ(client.ReadIOBitsOp10(21, 0x300), 0x55);
  client.ReadIOBitsOp1(3);
  EXPECT_THAT(processor().requests, ElementsAre(ioBitsPacket(1, 3)));
}

TEST_F(XmcInterface, IoBitsFailuresCarryTheirTranslation) {
  useLanguage("de", {{"IO bits access : bad index", "falscher Index"}});
  const auto read = [&] { client.ReadIOBitsAccessByte(9, 0); };
  EXPECT_EQ(failureOf([&] { client.WriteIOBitsAccessByte(4, 99, 0); }),
            "IO bits access : bad index / falscher Index");
  EXPECT_EQ(raised<KorError>(read), "IO bits access : bad operation code");
  forceField<uint32_t>(20, 3);
  EXPECT_EQ(raised<KorError>(read), "IO bits access : failed operation. Try again");
  forceField<uint32_t>(20, 7);
  EXPECT_EQ(raised<KorError>(read), "IO bits access : unknown error");
  channels().Script(Call::Send, kFull);
  EXPECT_EQ(raised<KorError>(read), "MPIF Packet Send Failed Status");
}

TEST_F(XmcInterface, TheNetworkLoopbacksCountersAreJudgedFromHardware3On) {
  const auto test = [&] { return client.TestNetworkLoopback(2, 100); };
  processor().network = {.lost = 1, .damaged = 5};
  EXPECT_EQ(test().badPackets, 5U);
  EXPECT_THAT(
      processor().requests,
      ElementsAre(packet(24, 0x77, {padded(settings::kTransactionGuardWord), {2, 0, 0, 0, 100}})));

  client.isXMC4();
  processor().network = {.discarded = 7};
  EXPECT_EQ(test().discardedPackets, 7U);
  processor().network = {.lost = 1};
  EXPECT_EQ(raised<KorError>(test), "Bad or discarded packets found");
  processor().network = {.damaged = 1};
  EXPECT_EQ(raised<KorError>(test), "Bad or discarded packets found");
  forceErrorCode(0xFFFF'FFFF);
  EXPECT_EQ(raised<KorError>(test), "Xmc Loopback test already running");
  forceErrorCode(9);
  EXPECT_EQ(raised<KorError>(test), "Unknown Xmc error");
}

TEST_F(XmcInterface, ChangesWhatTheProcessorStores) {
  Bytes bytes = {1, 2};
  EXPECT_THROW(client.WriteXmcEeprom(Bytes(127)), std::out_of_range);
  EXPECT_TRUE(client.WriteXmcEeprom(Bytes(200, 7)));
  EXPECT_TRUE(client.ReadXmcEeprom(bytes));
  EXPECT_TRUE(client.SetCLI_Configuration(1, 2, 3, 4));
  EXPECT_TRUE(client.ResetFactoryDefaultsUsers());

  Bytes expected = {1, 2};
  expected.resize(130, 7);
  EXPECT_EQ(bytes, expected);
  const Bytes guardWord = padded(settings::kEepromAccessGuardWord);
  EXPECT_THAT(takeRequests(),
              ElementsAre(packet(148, 0x70, {guardWord, {2, 0, 0, 0}, Bytes(128, 7)}),
                          packet(148, 0x70, {guardWord, {1}}), packet(20, 0x84, {{1, 2, 3, 4}}),
                          packet(16, 0x17, {padded(settings::kUserResetGuardWord)})));
}

TEST_F(XmcInterface, NoCommandSucceedsWhenRefusedOrUnanswered) {
  processor().Attach<sim::I2cEeprom>(3, 0x50);
  for (const auto& fault : {+[] { forceErrorCode(1); }, +[] { answerAnotherCommand(11); }}) {
    fault();
    Bytes bytes;
    EXPECT_FALSE(client.GetStatus());
    EXPECT_FALSE(client.ReadXmcEeprom(bytes));
    EXPECT_THAT(bytes, IsEmpty());
    EXPECT_FALSE(client.WriteXmcEeprom(Bytes(128)));
    EXPECT_FALSE(client.SetCLI_Configuration(1, 2, 3, 4));
    EXPECT_FALSE(client.ResetFactoryDefaultsUsers());
    EXPECT_FALSE(client.isDsEepromInstall(3, 0x50));
    EXPECT_FALSE(client.ReadI2cByte(0x50, 3, 0));
    EXPECT_FALSE(client.I2cCommand(3, 0x50, {}));
    EXPECT_THROW(client.TestNetworkLoopback(0, 1), KorError);
  }
}

TEST_F(XmcInterface, ReadsExactlyOneByteFromAnI2cDevice) {
  processor().Attach<sim::I2cEeprom>(3, 0x50).memory[0x10] = 0x5A;
  EXPECT_TRUE(client.isDsEepromInstall(3, 0x50));
  EXPECT_EQ(client.ReadI2cByte(0x50, 3, 0x10), 0x5A);
  EXPECT_FALSE(client.I2cCommand(3, 0x50, Bytes(33)));
  EXPECT_THAT(takeRequests(),
              ElementsAre(i2cPacket(3, 0x50, {}, 0), i2cPacket(3, 0x50, {0x10}, 1)));

  forceField<uint8_t>(24, 2);
  EXPECT_FALSE(client.ReadI2cByte(0x50, 3, 0x10));
  EXPECT_FALSE(client.I2cCommand(3, 0x50, {}));
}

TEST_F(XmcInterface, ReadsAOneWireEepromThroughItsBridge) {
  processor().Attach<sim::OneWireBridge>(2, 0x30, Bytes{0x11, 0x22, 0x33});
  client.OneWireReset(2, 0x30);
  EXPECT_THAT(processor().requests, ElementsAre(i2cPacket(2, 0x30, {0xB4}, 1)));
  client.OneWireSkipRom(2, 0x30);
  client.OneWireReadMemory(2, 0x30);
  client.OneWireWriteByte(2, 0x30, 1);
  client.OneWireWriteByte(2, 0x30, 0);
  for (const uint8_t expected : {uint8_t{0x22}, uint8_t{0x33}}) {
    client.OneWireReadByte(2, 0x30);
    EXPECT_EQ(client.ReadBridgeData(2, 0x30), expected);
  }
  EXPECT_EQ(client.ReadBridgeData(2, 0x32), 0);
}

}  // namespace
}  // namespace comprobe::test
