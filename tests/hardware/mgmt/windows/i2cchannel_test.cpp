// `WendleController`: discovery, and the operations of its I2C channel.

#include <numeric>
#include <stdexcept>

#include "common/text/format.h"
#include "hardware/mgmt/channellock.h"
#include "hardware/mgmt/wendlecontroller.h"
#include "tests/hardware/mgmt/windows/channeltest.h"
#include "tests/support/errors.h"

namespace comprobe::test {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr uint8_t kEeprom = 0xA0;

/// An EEPROM each of whose bytes holds its own offset.
sim::I2cEeprom& attachEeprom(uint8_t engine) {
  auto& eeprom = processor().Attach<sim::I2cEeprom>(engine, kEeprom);
  std::iota(eeprom.memory.begin(), eeprom.memory.end(), uint8_t{0});
  return eeprom;
}

uint16_t discoveredIoBase() { return WendleController(XmlObject()).GetIOBase(); }

TEST(ChannelLibrary, IsLoadedOnceItIsThereAndGivesFixedAnswersUntilThen) {
  ChannelLibrary library;
  ChannelHandle channel = nullptr;
  channels().library.present = false;
  EXPECT_EQ(library.DarAdCreate(channel, nullptr), 1U);
  EXPECT_EQ(library.DarAdOpen(channel, 0), 1U);
  EXPECT_EQ(library.DarAdClose(channel), 1U);
  EXPECT_EQ(library.DarAdPrintBuffer("abc", 3), 0U);

  channels().library.present = true;
  EXPECT_EQ(library.DarAdCreate(channel, nullptr), kOk);
  EXPECT_EQ(library.DarAdOpen(channel, 0), kOk);
  EXPECT_EQ(library.DarAdClose(channel), kOk);
  EXPECT_EQ(library.DarAdPrintBuffer("abc", 3), 3U);
  EXPECT_EQ(machine().ledger.Count("darad.dll"), 1);
}

TEST(Discovery, TakesTheIoBaseOfEitherGeneration) {
  EXPECT_EQ(discoveredIoBase(), 0xE400);
  channels().RemoveProcessor();
  EXPECT_EQ(discoveredIoBase(), 0);

  auto& older = machine().companion.pciFunctions.emplace_back();
  older = {.vendorId = settings::kXmcGen2VendorId, .deviceId = 0xB203, .ioPortBase = 0xE801};
  EXPECT_EQ(discoveredIoBase(), 0xE800);
  older.bar0 = 0x1234'5677;
  EXPECT_EQ(discoveredIoBase(), 0x5674);
  older.function = 1;
  EXPECT_EQ(discoveredIoBase(), 0);
}

TEST(Discovery, AFunctionDoesNotInheritTheIdsThatItLacks) {
  const auto pciFunction = [](const std::string& vendor, const std::string& function) {
    return R"(<s><property name="vendorID" value=")" + vendor +
           R"("/><property name="deviceID" value="3306"/><property name="function" value=")" +
           function + R"("/><property name="BAR0" value="0000E401"/></s>)";
  };
  const std::string vendor = stringPrintf("%X", settings::kXmcGen3VendorId);
  machine().companion.Force(sim::CompanionLibrary::Summary::Pci,
                            "<pci>" + pciFunction(vendor, "1") + pciFunction("", "0") +
                                pciFunction(vendor, "none") + "</pci>");
  EXPECT_EQ(discoveredIoBase(), 0);
}

TEST(Multiplexer, IsSwitchedOnlyByScanChainAndOnlyAtAKnownBase) {
  const auto configured = [](const std::string& method) {
    return WendleController(
        XmlObject(R"(<a register="10" bus0="01" bus1="02" method=")" + method + "\"/>"));
  };
  sim::PortSpace& ports = machine().ports;
  for (const uint32_t port : {0xE410, 0x10}) {
    ports.AddLatches(port);
    ports.Write(port, 0xF3);
  }

  configured("GPIO").SetI2CBus(1);
  EXPECT_EQ(ports.Read(0xE410), 0xF3U);
  configured("SCAN CHAIN").IsDevicePresent(1, kEeprom);
  EXPECT_EQ(ports.Read(0xE410), 0xF2U);
  configured("SCAN CHAIN").SetI2CBus(8);
  EXPECT_EQ(ports.Read(0xE410), 0xF0U);

  channels().RemoveProcessor();
  configured("SCAN CHAIN").SetI2CBus(1);
  EXPECT_EQ(ports.Read(0x10), 0xF3U);
}

class I2CChannel : public ChannelTest {
 protected:
  WendleController controller;
};

TEST_F(I2CChannel, RetriesAndGivesUpByItsOwnRules) {
  const std::string noChannel = "MPIF Driver failed to create channel / In ";
  // clang-format off
  const std::vector<RetryCase> cases = {
      {"healthy", {}, {1, 1, 1, 22}},
      {"library not ready", {{Call::Initialize, 9, 7}}, {0, 0, 0, 35}, "MPIF Command Failed"},
      {"no channel", {{Call::Create, 9, 7}}, {7, 0, 0, 14082},
       noChannel + "WendleController::XmcInitialize"},
      {"full for a while", {{Call::Send, kFull, 5}}, {1, 6, 1, 522}},
      {"full for good", {{Call::Send, kFull, 6}}, {1, 6, 0, 521},
       "MPIF Packet Send Failed Status / In send retries"},
      {"broken once", {{Call::Send, kBroken}}, {2, 2, 1, 2133}},
      {"broken twice", {{Call::Send, kBroken, 2}}, {3, 2, 0, 4242},
       noChannel + "send create retries"},
      {"broken and gone", {{Call::Send, kBroken}, {Call::Create, kOk}, {Call::Create, 9, 10}},
       {11, 1, 0, 21121}, noChannel + "send create retries"},
      {"empty for a while", {{Call::Receive, kEmpty, 3}}, {1, 1, 4, 323}},
      {"empty for good", {{Call::Receive, kEmpty, 6}}, {1, 1, 6, 522},
       "MPIF Packet Receive Failed Status / In recv retries"},
      {"a stray, then empty for good",
       {{Call::Receive, kEmpty}, {Call::Receive, kOk}, {Call::Receive, kEmpty, 4}}, {1, 1, 6, 523},
       "MPIF Packet Receive Failed Status / In recv retries", [] { processor().strayReplies = 1; }},
      {"receive broken twice", {{Call::Receive, kBroken, 2}}, {3, 2, 2, 4244},
       noChannel + "recv create retries"},
      {"no reply flag", {}, {1, 1, 1, 22}, "", [] { forceField<uint16_t>(4, 0x72); }},
      {"five strays", {}, {1, 1, 6, 527}, "", [] { processor().strayReplies = 5; }},
      {"six strays", {}, {1, 2, 8, 631}, "", [] { processor().strayReplies = 6; }},
      {"never its reply", {}, {1, 2, 12, 1035}, "MPIF Command Failed / Sequence Mismatch",
       [] { answerAnotherCommand(6); }},
  };
  // clang-format on
  attachEeprom(1);
  checkRetries(cases, [&] {
    return failureOf([&] { EXPECT_EQ(controller.ReadByte(1, kEeprom, 0x42), 0x42); });
  });
  EXPECT_THAT(channels().createTimeouts, Each(testing::AnyOf(5U, 5000U)));
  EXPECT_THAT(channels().receiveWaits, Each(5000U));
}

TEST_F(I2CChannel, AMissingLibraryOrFunctionIsNeverSuccess) {
  attachEeprom(1);
  const auto probe = [&] { controller.IsDevicePresent(1, kEeprom); };
  channels().library.present = false;
  EXPECT_EQ(failureOf(probe), "MPIF Command Failed");
  channels().library.present = true;
  EXPECT_EQ(failureOf(probe), "");

  channels().library.exports.Remove("DarAdRecv");
  EXPECT_THAT(failureOf(probe), testing::EndsWith("In recv create retries"));
  channels().library.exports.Remove("DarAdSend");
  EXPECT_THAT(failureOf(probe), testing::EndsWith("In send create retries"));
}

TEST_F(I2CChannel, DoesNotStartWhileAnotherHoldsTheLock) {
  const ChannelLock other;
  EXPECT_THROW(controller.ReadByte(1, kEeprom, 0), std::runtime_error);
  EXPECT_EQ(machine().clock.now(), 300'000U);
  EXPECT_EQ(channels().Count(Call::Initialize), 0);
}

TEST_F(I2CChannel, XmcOpenWaitsOutARestartForTwoMinutes) {
  controller.XmcInitialize();
  channels().RestartProcessor(60'000);
  controller.XmcOpen();
  EXPECT_EQ(sleptMilliseconds() / 1000, 80U);
  EXPECT_EQ(channels().Count(Call::Initialize), 2);
  EXPECT_EQ(openChannels(), 1);

  channels().RestartProcessor(121'000);
  EXPECT_EQ(failureOf([&] { controller.XmcOpen(); }),
            "XMC Restart Timeout reached / In WendleController::XmcOpen");
  EXPECT_EQ(sleptMilliseconds() / 1000, 200U);
}

TEST_F(I2CChannel, EveryChannelHasOneOwner) {
  for (int twice = 0; twice < 2; ++twice) {
    controller.XmcInitialize();
    controller.PowerSupplyDiagnosisChannelOpen();
  }
  EXPECT_NE(controller.Clone(), nullptr);
  EXPECT_EQ(openChannels(), 2);

  WendleController other;
  other.XmcInitialize();
  other.Assign(controller);
  EXPECT_EQ(openChannels(), 2);
  controller = other;
}

TEST_F(I2CChannel, WriteByteWritesPollsAndReadsBack) {
  // Bus 4 is written through engine 0, and checked through engine 4.
  const auto& written = attachEeprom(0);
  attachEeprom(4).memory[0x10] = 0x5A;
  controller.WriteByte(4, kEeprom, 0x5A, 0x10);
  EXPECT_EQ(written.memory[0x10], 0x5A);
  EXPECT_THAT(takeRequests(),
              ElementsAre(i2cPacket(0, kEeprom, {0x10, 0x5A}, 0), i2cPacket(4, kEeprom, {}, 0),
                          i2cPacket(4, kEeprom, {0x10}, 1)));

  auto& eeprom = attachEeprom(1);
  const auto write = [&] { controller.WriteI2CByte(1, kEeprom, 0x20, 0x77); };
  eeprom.writeProtected = true;
  EXPECT_EQ(raised<std::domain_error>(write), "I2C write-byte failed");
  eeprom.writeProtected = false;
  eeprom.writeCycle = 999;
  write();
  eeprom.writeCycle = 1000;
  EXPECT_EQ(raised<std::domain_error>(write), "Error Response Received from MPIF Command");
}

TEST_F(I2CChannel, MovesBlocks) {
  auto& eeprom = attachEeprom(0);
  std::array<uint8_t, 128> half{};
  controller.Read128(6, kEeprom, true, half);
  EXPECT_THAT(half, testing::ElementsAreArray(&eeprom.memory[128], 128));
  EXPECT_EQ(takeRequests().at(7), i2cPacket(0, kEeprom, {0xF0}, 16));

  Bytes read(2);
  controller.WriteRead(5, kEeprom, read, Bytes{0x30});
  EXPECT_THAT(read, ElementsAre(0x30, 0x31));
  controller.WriteRead(5, kEeprom, read, {});
  EXPECT_THAT(read, ElementsAre(0x32, 0x33)) << "a pure read";

  controller.WriteBlock(0, kEeprom, Bytes(32, 7));
  EXPECT_EQ(sim::getBytes(eeprom.memory, 7, 31), Bytes(31, 7));

  controller.SendEepromPacket(half);
  EXPECT_EQ(
      takeRequests().back(),
      packet(144, 0x70, {padded(settings::kTransactionGuardWord), {half.begin(), half.end()}}));
}

TEST_F(I2CChannel, RefusesMoreThan32BytesBeforeAnyExchange) {
  Bytes tooMany(33);
  EXPECT_EQ(failureOf([&] { controller.WriteBlock(0, kEeprom, tooMany); }),
            "Invalid Write Count in I2C MPIF Transaction");
  EXPECT_EQ(failureOf([&] { controller.WriteRead(0, kEeprom, tooMany, {}); }),
            "Invalid Read Count in I2C MPIF Transaction");
  EXPECT_THAT(takeRequests(), IsEmpty());
}

TEST_F(I2CChannel, EachOperationReportsAReplyCodeInItsOwnWay) {
  attachEeprom(7);
  EXPECT_TRUE(controller.IsDevicePresent(7, kEeprom));
  EXPECT_THAT(takeRequests(), ElementsAre(i2cPacket(7, kEeprom, {0}, 1)));
  EXPECT_EQ(raised<std::domain_error>([&] { controller.ReadByte(3, kEeprom, 0); }),
            "Unknown Error Returned from I2C MPIF Transaction")
      << "this channel does not know the codes from 100 on";

  forceErrorCode(3);
  const std::string message = "Invalid Target in I2C MPIF Transaction";
  std::array<uint8_t, 128> bytes{};
  EXPECT_FALSE(controller.IsDevicePresent(7, kEeprom));
  EXPECT_EQ(failureOf([&] { controller.SendEepromPacket(bytes); }), message);
  EXPECT_EQ(failureOf([&] { controller.WriteRead(7, kEeprom, {bytes.data(), 4}, {}); }), message);
  EXPECT_THAT(bytes, Each(0));
  EXPECT_EQ(failureOf([&] { controller.Read128(7, kEeprom, false, bytes); }), message);
  EXPECT_EQ(bytes[15], 15) << "a block is copied before its status is looked at";
  EXPECT_EQ(raised<std::domain_error>([&] { controller.WriteByte(7, kEeprom, 0, 0); }), message);
}

TEST_F(I2CChannel, APicReadingIsTheLastOfFifteenWithARightChecksum) {
  processor().Attach<sim::Pic>(5, 0x20).values[0x3C] = 0x1234;
  const auto read = [&] { return controller.ReadPicBytes(5, 0x20, 0x3C, 2, 3); };
  const auto spoilFrom = [](size_t first, size_t offset) {
    processor().requests.clear();
    processor().tamper = [=](Replies& replies) {
      if (processor().requests.size() >= first) replies[0][offset] ^= 1;
    };
  };

  spoilFrom(2, 25);
  EXPECT_EQ(read(), 0x1234);
  EXPECT_THAT(takeRequests(), AllOf(SizeIs(15), Each(i2cPacket(5, 0x20, {0x3C, 0xC4}, 3))));
  spoilFrom(1, 25);
  EXPECT_EQ(raised<std::domain_error>(read), "Error Response Received from MPIF Command");
  spoilFrom(15, 8);
  EXPECT_EQ(raised<std::domain_error>(read), "I2C MPIF Transaction timed out");
}

TEST_F(I2CChannel, ARawPacketStaysInsideTheCallersAreas) {
  Bytes request = packet(8, 0x02);
  request[6] = 0xFF;
  Bytes reply(20, 0xEE);
  controller.SendRawPacket(request, std::span(reply).first(18));
  EXPECT_EQ(sim::get<uint32_t>(reply, 16), 0xEEEE'0132U);
  EXPECT_THAT(processor().requests, ElementsAre(request));
  EXPECT_THAT(takeRequests(), ElementsAre(packet(8, 0x02)));

  Bytes tooLong = packet(4097, 0x02);
  const auto send = [&](std::span<uint8_t> area) {
    return failureOf([&] { controller.SendRawPacket(area, reply); });
  };
  EXPECT_EQ(send(tooLong), "MPIF Command Failed");
  request[0] = 9;
  EXPECT_EQ(send(request), "MPIF Command Failed");
  EXPECT_THAT(takeRequests(), IsEmpty());
}

}  // namespace
}  // namespace comprobe::test
