// `WendleController`: its diagnosis channel, and the login, XML and FRU services on it.

#include "common/debug/debuglog.h"
#include "common/errors/errorcatalogue.h"
#include "hardware/mgmt/wendlecontroller.h"
#include "hardware/sysid/machineid.h"
#include "tests/hardware/mgmt/fru/fruimage.h"
#include "tests/hardware/mgmt/windows/channeltest.h"
#include "tests/support/files.h"

namespace comprobe::test {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using Offset = sim::I2cEeprom::Offset;

constexpr uint8_t kEeprom = 0xA0;

class DiagnosisChannel : public ChannelTest {
 protected:
  WendleController controller;
};

TEST_F(DiagnosisChannel, RetriesAndGivesUpByItsOwnRules) {
  const std::string failed = " function status returned an error";
  const std::string mismatch = "MPIF Command Failed / Sequence Mismatch";
  // clang-format off
  const std::vector<RetryCase> cases = {
      {"healthy", {}, {1, 1, 1, 18}},
      {"library not ready", {{Call::Initialize, 12, 6}}, {0, 0, 0, 26},
       "TRVCIINIT" + failed + " : 12"},
      {"no channel", {{Call::Create, 12, 5}}, {5, 0, 0, 10056}, "TRVCICREATE" + failed + " : 12"},
      {"full for a while", {{Call::Send, kFull, 4}}, {1, 5, 1, 58}},
      {"full for good", {{Call::Send, kFull, 5}}, {1, 5, 0, 63}, "TRVCISEND" + failed + " 0x14"},
      {"empty for a while", {{Call::Receive, kEmpty, 4}}, {1, 1, 5, 58}},
      {"empty for good", {{Call::Receive, kEmpty, 9}}, {1, 5, 9, 128}, mismatch},
      {"sends used up by earlier passes", {{Call::Send, kOk, 4}, {Call::Send, kFull}},
       {1, 5, 4, 43}, "TRVCISEND" + failed + " 0x14", [] { answerAnotherCommand(1); }},
      {"no reply flag", {}, {1, 5, 5, 38}, mismatch, [] { forceField<uint16_t>(4, 0x78); }},
      {"another sequence", {}, {1, 5, 5, 38}, mismatch, [] { forceField<uint16_t>(2, 0xFFFF); }},
  };
  // clang-format on
  processor().users["root"] = "secret";
  checkRetries(cases, [&] {
    return failureOf([&] { EXPECT_TRUE(controller.LoginLogoutWithPassword(1, "root", "secret")); });
  });
  EXPECT_NE(processor().requests.back(), processor().requests.end()[-2]) << "a new sequence";
  EXPECT_THAT(channels().createTimeouts, Each(std::nullopt));
  EXPECT_THAT(channels().receiveWaits, Each(5000U));
}

TEST_F(DiagnosisChannel, AFailedCloseKeepsTheChannelAndHidesNoEarlierError) {
  const auto login = [&] { controller.LoginLogoutWithPassword(1, "root", "secret"); };
  channels().Script(Call::Close, 9);
  EXPECT_EQ(failureOf(login), "TRVCICLOSE function status returned an error");
  EXPECT_EQ(openChannels(), 1);
  controller.PowerSupplyDiagnosisChannelClose();

  channels().Script(Call::Close, 9, 2);
  channels().Script(Call::Send, kBroken, 5);
  EXPECT_EQ(failureOf(login), "TRVCISEND function status returned an error 0x07");
  controller = WendleController();
}

TEST_F(DiagnosisChannel, NothingIsSentWithoutAChannelOrBeyondThePacketsArea) {
  Bytes request = packet(8, 0x02);
  const auto send = [&] { controller.PowerSupplyDiagnosisSendOnly(request); };
  EXPECT_EQ(failureOf(send), "TRVCISEND function status returned an error / send status: 0x01");
  request[0] = 9;
  EXPECT_EQ(failureOf(send), "MPIF Command Failed");
  EXPECT_EQ(channels().Count(Call::Send), 0);
}

class DiagnosisTransaction : public DiagnosisChannel {
 protected:
  DiagnosisTransaction() { controller.PowerSupplyDiagnosisChannelOpen(); }

  void TearDown() override {
    controller.PowerSupplyDiagnosisChannelClose();
    expectAllReleased();
  }

  std::string ReadFailure() {
    return failureOf([&] { controller.PowerSupplyDiagnosisRead(5, kEeprom, 0x10); });
  }

  sim::I2cEeprom& eeprom = processor().Attach<sim::I2cEeprom>(5, kEeprom);
  const Bytes read = i2cPacket(5, kEeprom, {0x10}, 1);
  const Bytes poll = i2cPacket(5, kEeprom, {}, 0);
};

TEST_F(DiagnosisTransaction, PollsABusyDeviceAndAsksAgain) {
  controller.PowerSupplyDiagnosisWrite(5, kEeprom, 0x10, 0x5A);
  EXPECT_EQ(controller.PowerSupplyDiagnosisRead(5, kEeprom, 0x10), 0x5A);
  EXPECT_THAT(takeRequests(),
              ElementsAre(i2cPacket(5, kEeprom, {0x10, 0x5A}, 0), read, poll, poll, read));

  forceErrorCode(100);
  EXPECT_EQ(ReadFailure(), "");
  EXPECT_THAT(takeRequests(), ElementsAre(read, poll, read));
}

TEST_F(DiagnosisTransaction, NamesTheLastReplyCodeAfterFiveRounds) {
  const std::pair<uint32_t, const char*> cases[] = {
      {6, "Bad Magic Signature in I2C MPIF Transaction"},
      {101, "I2C Error"},
      {105, "No ACK From I2C Device"},
      {108, "Missed Stop"},
      {150, "Unknown Error Returned from I2C MPIF Transaction"},
  };
  for (const auto& [code, message] : cases) {
    forceErrorCode(code);
    EXPECT_EQ(ReadFailure(), message);
    EXPECT_THAT(takeRequests(), SizeIs(1 + 5 * (5 + 1)));
  }
}

TEST_F(DiagnosisTransaction, TakesNoMoreThanWasAskedForAndNoLessThanOneByte) {
  Bytes bytes(33, 0xEE);
  const auto transfer = [&](size_t readCount, size_t writeCount) {
    return failureOf([&] {
      controller.PowerSupplyDiagnosisWriteRead(5, kEeprom, {bytes.data(), readCount},
                                               Bytes(writeCount));
    });
  };
  EXPECT_EQ(transfer(33, 33), "Invalid Write Count in I2C MPIF Transaction");
  EXPECT_EQ(transfer(33, 32), "Invalid Read Count in I2C MPIF Transaction");
  EXPECT_THAT(takeRequests(), IsEmpty());

  forceField<uint8_t>(24, 200);
  EXPECT_EQ(transfer(2, 1), "");
  EXPECT_THAT(sim::getBytes(bytes, 0, 3), ElementsAre(0, 0, 0xEE));
  forceField<uint8_t>(24, 0);
  EXPECT_EQ(ReadFailure(), "Invalid Read Count in I2C MPIF Transaction");
}

TEST_F(DiagnosisChannel, ALoginIsCutTo24CharactersAndNeverTraced) {
  setDebugEnabled(true);
  const std::string name(24, 'N');
  const std::string password(24, 'P');
  processor().users[name] = password;
  EXPECT_TRUE(controller.LoginLogoutWithPassword(0x81, name + "longer", password + "longer"));
  EXPECT_THAT(
      takeRequests(),
      ElementsAre(packet(268, 0x78, {{0x81, 0, 0, 0}, padded(name, 128), padded(password, 128)})));
  EXPECT_FALSE(controller.LoginLogoutWithPassword(0x81, name, "PPPP"));
  EXPECT_THAT(debuggerOutput(), AllOf(HasSubstr("  privelage mask: 0x1f\n"), Not(HasSubstr("NNN")),
                                      Not(HasSubstr("PPP"))));
}

class XmlPassThrough : public DiagnosisChannel {
 protected:
  std::string Run(const std::string& command = "<GET/>") {
    return failureOf([&] { controller.SendXmlPassThrough(command, answer); });
  }

  std::string answer;
};

TEST_F(XmlPassThrough, FramesTheCommandAndAppendsOnlyItsAnswer) {
  const auto xmlPacket = [](uint8_t ordinal, const std::string& text) {
    Bytes bytes = packet(static_cast<uint16_t>(8 + text.size()), 0x43, {padded(text, text.size())});
    bytes[2] = ordinal;
    return bytes;
  };
  const std::string longest(2048, 'x');
  processor().xmlAnswers[longest] = {R"(<A STATUS="0x0000">)", longest, "</A>"};
  answer = "before";
  EXPECT_EQ(Run(longest), "");
  EXPECT_EQ(answer, R"(before<A STATUS="0x0000">)" + longest + "</A>");
  EXPECT_THAT(processor().requests, ElementsAre(xmlPacket(0, "<?xml version=\"1.0\"?>\r\n"),
                                                xmlPacket(1, R"(<QXCFG VERSION="2.24"/>)"),
                                                xmlPacket(2, longest), xmlPacket(3, "")));
  EXPECT_THAT(channels().receiveWaits, Each(30'000U));

  EXPECT_EQ(Run(longest + "x"), "MPIF Command Failed");
  EXPECT_THAT(processor().requests, SizeIs(4));
}

TEST_F(XmlPassThrough, FailsUnlessTheAnswerComesEndsAndReportsSuccess) {
  const auto answerWith = [](size_t count, const char* piece) {
    return [=] { processor().xmlAnswers["<GET/>"].assign(count, piece); };
  };
  // clang-format off
  checkRetries({
      {"busy four times", {}, {1, 8, 10, 4013}, "", [] { processor().busyFor = 4; }},
      {"busy five times", {}, {1, 5, 5, 5013}, "MPIF Command Failed",
       [] { processor().busyFor = 5; }},
      {"no answer", {{Call::Receive, kEmpty}}, {1, 1, 1, 13},
       "TRVCIRECV function status returned an error / receive status: 0x15"},
      {"not sent", {{Call::Send, kFull, 5}}, {1, 5, 0, 63},
       "TRVCISEND function status returned an error / send status: 0x14"},
      {"bad status", {}, {1, 3, 5, 13},
       R"(MPIF Packet XML passthrough status returned an error / <A STATUS="0x0001"/>)",
       answerWith(1, R"(<A STATUS="0x0001"/>)")},
      {"no end", {}, {1, 3, 4100, 13}, "MPIF Command Failed", answerWith(5000, "<A/>")},
  }, [&] { return Run(); });
  // clang-format on
}

class Fru : public DiagnosisChannel {
 protected:
  /// A card with a board area and one address, whose last byte is `id`.
  static Bytes card(uint8_t id) {
    return FruImage()
        .Info(FruImage::kBoard, {FruImage::Text("Maker"), FruImage::Text("Dual-port adapter")})
        .Record(FruImage::AddressList(6, {0x02, 0, 0, 0, 0, id}), true)
        .bytes();
  }

  static void attach(uint8_t engine, Bytes contents, Offset offset = Offset::HighByteFirst) {
    contents.resize(2048, 0xFF);
    processor().Attach<sim::I2cEeprom>(engine, kEeprom, contents, offset);
  }

  std::string Read(FruOutputMode mode = FruOutputMode::Full) {
    return controller.GetFruData(5, kEeprom, false, "Card", mode);
  }
};

TEST_F(Fru, IsReadInChunksAndComesBackAsText) {
  attach(5, card(1));
  EXPECT_THAT(Read(FruOutputMode::Board),
              AllOf(HasSubstr("<MultiRecordSection>"), HasSubstr(R"(value="Dual-port adapter")"),
                    Not(HasSubstr("MezzPortID"))));
  EXPECT_THAT(takeRequests(),
              ElementsAre(i2cPacket(5, kEeprom, {0, 0}, 8), i2cPacket(5, kEeprom, {0, 8}, 30),
                          i2cPacket(5, kEeprom, {0, 38}, 7), i2cPacket(5, kEeprom, {0, 45}, 22)));

  const XmlObject device(Read());
  EXPECT_EQ(device.GetAttribute("name"), "Card");
  EXPECT_EQ(device.GetPropertyValue("fruStatus"), "FRU EEPROM parsed OK...");
  EXPECT_EQ(channels().unlockedCalls(), 0);
}

TEST_F(Fru, ABadImageIsReportedInTheTextWithOnlyWhatWasRead) {
  attach(5, {1, 0, 0, 5, 0, 0, 0, 0});
  EXPECT_THAT(Read(), AllOf(HasSubstr("fruHeaderError"), HasSubstr("0000 - 0007")));
  attach(5, {});
  EXPECT_THAT(Read(), HasSubstr("fruReadBufEmptyError"));
}

TEST_F(Fru, IsAbsentOnlyWhenNobodyAnswersTheHeaderRead) {
  useLanguage("de", {{"No ACK From I2C Device", "Keine Antwort"}});
  EXPECT_EQ(Read(), "");
  forceErrorCode(104);
  EXPECT_EQ(Read(), "");
  forceErrorCode(1);
  EXPECT_EQ(failureOf([&] { Read(); }), "I2C MPIF Transaction timed out");
}

TEST_F(Fru, ErrorsAreFilledFromTheCatalogueAndAbsenceIsStillRecognised) {
  useLanguage("de", {{"No ACK From I2C Device", "Keine Antwort"},
                     {"MPIF Command Failed", "Befehl fehlgeschlagen"}});
  writeFile("test.err.xml", R"(<errors>
    <message name="absent">No ACK From I2C Device</message>
    <message name="failed">MPIF Command Failed</message>
    <device class="ENUMERATE">
      <test name="DummyTest"><error message="absent"/><error message="failed"/></test>
    </device>
  </errors>)");
  loadErrorCatalogue("test");

  EXPECT_EQ(Read(), "");
  controller.PowerSupplyDiagnosisChannelOpen();
  EXPECT_EQ(failureOf([&] { controller.PowerSupplyDiagnosisRead(5, kEeprom, 0); }),
            "Keine Antwort");
  answerAnotherCommand(1);
  EXPECT_EQ(failureOf([&] { Read(); }), "Befehl fehlgeschlagen / Sequence Mismatch");
}

TEST_F(Fru, AReadThatFailsOrFallsShortAfterTheHeaderIsAnError) {
  attach(5, card(1));
  const auto failureWith = [&](size_t offset, uint8_t value) {
    processor().requests.clear();
    processor().tamper = [=](Replies& replies) {
      if (processor().requests.size() > 1) replies[0][offset] = value;
    };
    return failureOf([&] { Read(); });
  };
  EXPECT_EQ(failureWith(8, 105), "No ACK From I2C Device");
  expectAllReleased();
  EXPECT_EQ(failureWith(24, 29), "Invalid Read Count in I2C MPIF Transaction");
}

TEST_F(Fru, ASlotsValuesComeFromEveryCardThatAnswers) {
  const auto entry = [](const std::string& bus, const std::string& config) {
    return R"(<APPARATUS name="Card" type="MEZZ" slotNumber="1" device="A0" bus=")" + bus +
           R"(" config=")" + config + R"("/>)";
  };
  writeFile("sysconf.xml", R"(<systems><SYSTEM key=")" + GetSystemIdString() +
                               R"("><APPARATUS name="FRUPARSING" enable="1"/>)" + entry("1", "0") +
                               entry("2", "0") + entry("3", "2") + "</SYSTEM></systems>");
  attach(1, card(0x11));
  attach(3, card(0x33), Offset::LowByteFirst);

  std::vector<std::string> values = {"before"};
  controller.GetMezzanineFruValues(1, values);
  EXPECT_THAT(values, ElementsAre("before", testing::EndsWith("11"), testing::EndsWith("33")));
  EXPECT_EQ(failureOf([&] { controller.GetMezzanineFruValues(2, values); }),
            "Invalid or missing sysconf entry for  / MEZZ FRU entry for slot Number = 2\n");
}

}  // namespace
}  // namespace comprobe::test
