/*
 * Checks how WindowsOsDevice turns each kind of request into a control code and input bytes for
 * the health driver, and what it makes of the reply. A test fills the fixture's Script, submits a
 * request and compares what ScriptedDriver recorded there. A reply or an error stays set until the
 * test changes it, so later submits in the same test meet it again. The fixture turns debugging
 * on, as some tests also compare the traces.
 */
#include <gmock/gmock.h>

#include <utility>

#include "common/debug/debuglog.h"
#include "common/files/files.h"
#include "tests/support/files.h"
#include "tests/support/platform.h"
#include "tests/vm/osi/bytes.h"
#include "vm/osi/windowsosdevice.h"

namespace comprobe::test {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

Bytes copyOf(ByteView bytes) { return {bytes.begin(), bytes.end()}; }

// What a driver is to answer, and the last thing that it was asked.
struct Script {
  Bytes reply;
  uint32_t error = 0;

  int calls = 0;
  uint32_t code = 0;
  Bytes input;
  size_t outputSize = 0;
  Bytes innerCommand;
};

class ScriptedDriver final : public DriverHandle {
 public:
  explicit ScriptedDriver(Script& script) : script_(script) {}

  DriverAnswer Control(uint32_t code, ByteView input, std::span<uint8_t> output) override {
    ++script_.calls;
    script_.code = code;
    script_.input = copyOf(input);
    script_.outputSize = output.size();
    // This command's input holds the address of a second command of 32 bytes at offset 8. It is
    // copied during the call, while the sender still keeps it alive.
    if (code == 0x721E0 && input.U16(0) == 1504) {
      const auto* inner = reinterpret_cast<const uint8_t*>(*input.U64(8));
      script_.innerCommand.assign(inner, inner + 32);
    }
    // An error goes back without any bytes of the reply, even if one is set.
    if (script_.error != 0) return {script_.error};
    return {0, static_cast<uint32_t>(ByteView(script_.reply).CopyTo(output))};
  }

 private:
  // A reference, as the device owns this object while the test goes on reading the script.
  Script& script_;
};

class HealthDevice : public testing::Test {
 protected:
  HealthDevice() { setDebugEnabled(true); }

  void ExpectSent(uint32_t code, const Bytes& input, size_t outputSize) const {
    EXPECT_EQ(driver.code, code);
    EXPECT_EQ(driver.input, input);
    EXPECT_EQ(driver.outputSize, outputSize);
  }

  bool ReadVariable(std::string_view name, int32_t wanted) {
    size = wanted;
    // Bytes that still hold EEh afterwards were not written by the device.
    std::ranges::fill(data, 0xEE);
    EvRequest request{.name = name, .size = &size, .destination = data};
    return device.submit(request, &actualSize);
  }

  bool WriteVariable(int32_t count, const Bytes& source) {
    EvRequest request{EvOperation::Write, "AB", &count, {}, source};
    return device.submit(request);
  }

  // Declared before the device, whose driver refers to it until the device is destroyed.
  Script driver;
  WindowsOsDevice device{std::make_unique<ScriptedDriver>(driver)};
  Bytes data = Bytes(300);
  int32_t size = 0;
  uint32_t actualSize = 0;
};

TEST_F(HealthDevice, ExchangesAnEventLogEntryUnderEachFunctionsCommandWord) {
  // The reply has the entry's length at offset 8 and the entry itself from offset 32. The 256
  // bytes from there land at offset 12 of the request, so byte 287 of the reply becomes byte 12 +
  // 255 = 267.
  driver.reply = record(288, {{8, {40}}, {32, {40, 0, 9}}, {287, {0x77}}});
  // Function and command word agree for 0 and 1 but are swapped for 2 and 3.
  for (const auto& [function, word] : {std::pair<int, uint8_t>{0, 0}, {1, 1}, {2, 3}, {3, 2}}) {
    QuillRequest request{.function = QuillFunction(function), .index = 0x0504};
    request.entry.length = 256;
    request.entry.body.back() = 0x66;

    EXPECT_TRUE(device.submit(request));
    ExpectSent(
        0x7220C,
        record(288, {{0, {word, 0xE8}}, {8, {0, 1}}, {12, {4, 5}}, {32, {0, 1}}, {287, {0x66}}}),
        288);
    EXPECT_THAT(copyOf(bytesOf(request).Clip(12, 3)), ElementsAre(40, 0, 9));
    EXPECT_EQ(bytesOf(request).U8(267), 0x77);
  }
}

TEST_F(HealthDevice, AnEventLogRequestFailsOnARefusalAnEmptyReplyOrAFailedCall) {
  QuillRequest request{.function = QuillFunction::Read};
  // In turn: a refusal, marked in byte 1 although a length is given; a reply whose length is 0;
  // and no reply at all.
  for (const Bytes& reply : {record(288, {{1, {0x87}}, {8, {40}}}), record(288), Bytes{}}) {
    driver.reply = reply;
    EXPECT_FALSE(device.submit(request));
  }
  driver.error = 31;
  // Set so that the check below can tell whether a failed call clears the entry.
  request.entry.severity = 9;
  EXPECT_FALSE(device.submit(request));
  EXPECT_THAT(copyOf(bytesOf(request.entry)), Each(0));
  EXPECT_EQ(debuggerOutput(), "");
}

TEST_F(HealthDevice, ACommandGetsItsReplyPaddedWithZerosAlsoWhenItFails) {
  Bytes reply(4, 0xEE);
  CommandRequest request{.command = 1701, .index = 0x102, .selector = 0x304, .reply = reply};
  // The first two bytes of a reply are not passed on. The 1 and the 2 are, and zeros fill the rest
  // of the caller's four bytes.
  driver.reply = {9, 9, 1, 2};
  EXPECT_TRUE(device.submit(request));
  // 1701 is 6A5h and goes out as A5 06. Of the index 102h and the selector 304h just the low
  // bytes, 2 and 4, are sent.
  ExpectSent(0x721E0, record(16, {{0, {0xA5, 6, 4, 0}}, {8, {2, 4}}}), 1024);
  EXPECT_THAT(reply, ElementsAre(1, 2, 0, 0));

  driver.error = 31;
  EXPECT_FALSE(device.submit(request));
  EXPECT_THAT(reply, Each(0));
  EXPECT_EQ(debuggerOutput(), "DT_IOCTL Error (31)!\n");
}

TEST_F(HealthDevice, ACommandsReplyMayFillTheWholeArea) {
  // The area holds 1024 bytes, of which two come before the reply proper. Byte 1023 is thus the
  // caller's last one.
  Bytes reply(1022);
  CommandRequest request{.command = 1701, .reply = reply};
  driver.reply = record(1024, {{1023, {7}}});
  EXPECT_TRUE(device.submit(request));
  EXPECT_EQ(reply.back(), 7);
}

TEST_F(HealthDevice, TheAccessCommandSendsAnInnerCommandByAddress) {
  // Bytes 6 to 9 come back as the new index, low byte first: AA BB 00 01 gives 0100BBAAh.
  driver.reply = record(10, {{6, {0xAA, 0xBB, 0, 1}}});
  CommandRequest read{.command = 1504, .index = 0x12345678};
  EXPECT_TRUE(device.submit(read));
  EXPECT_THAT(copyOf(ByteView(driver.input).Clip(0, 8)), ElementsAre(0xE0, 5, 32, 0, 0, 0, 0, 0));
  // The inner command carries the index 12345678h with its low byte first, from offset 4.
  EXPECT_EQ(driver.innerCommand, record(32, {{0, {6, 2, 0, 0, 0x78, 0x56, 0x34, 0x12}}}));
  EXPECT_EQ(read.index, 0x0100BBAAU);

  driver.reply[2] = 1;
  CommandRequest write{.command = 1504, .index = 0x12345678, .accessValue = 2};
  EXPECT_FALSE(device.submit(write)) << "the reply's status is not 0";
  // With an access value the inner command starts with 7 instead of 6, and the top byte of the
  // index goes out as 14h instead of 12h.
  EXPECT_EQ(driver.innerCommand, record(32, {{0, {7, 2, 0, 0, 0x78, 0x56, 0x34, 0x14}}}));
}

TEST_F(HealthDevice, ReadsAVariableByAtMostSixteenCharactersOfItsName) {
  // The size stands at offset 4 and the data begins at offset 8, so the 264 bytes asked for leave
  // room for 256 bytes of data.
  driver.reply = record(10, {{4, {2}}, {8, {7, 8}}});
  EXPECT_TRUE(ReadVariable("AB", 64));
  ExpectSent(0x72210, {'A', 'B', 0}, 264);
  EXPECT_THAT(copyOf(ByteView(data).Clip(0, 3)), ElementsAre(7, 8, 0xEE));
  EXPECT_EQ(size, 2);
  EXPECT_EQ(actualSize, 2U);
  EXPECT_FALSE(fileExists("EVactualsize.txt"));

  EXPECT_TRUE(ReadVariable("0123456789abcdefXYZ", 64));
  // Sixteen characters and the closing zero, which the explicit length of 17 takes in from the
  // literal.
  EXPECT_EQ(ByteView(driver.input).Chars(), std::string_view("0123456789abcdef", 17));
}

TEST_F(HealthDevice, ClipsAndNotesAVariableThatIsLargerThanWanted) {
  // The size claimed, 80000000h, would be negative as a signed number. It must be clipped to the
  // two bytes wanted, of which the reply brings one and the other becomes 0.
  driver.reply = record(9, {{4, {0, 0, 0, 0x80}}, {8, {7}}});
  EXPECT_TRUE(ReadVariable("AB", 2));
  EXPECT_THAT(copyOf(ByteView(data).Clip(0, 3)), ElementsAre(7, 0, 0xEE));
  EXPECT_EQ(size, 2);
  EXPECT_EQ(actualSize, 0x80000000U);

  // Here the driver's data area is the limit: 300 bytes are wanted, 256 are delivered, and the
  // byte behind them stays untouched.
  EXPECT_TRUE(ReadVariable("CD", 300));
  EXPECT_EQ(size, 256);
  EXPECT_EQ(data[256], 0xEE);

  std::string notes = readFile("EVactualsize.txt");
  std::erase(notes, '\r');
  EXPECT_THAT(notes, StartsWith("EV name = AB  Actual Size = 80000000  Requested Size =2  at : "));
  // The notes are appended, with both sizes in hexadecimal: 300 appears as 12c.
  EXPECT_THAT(notes, HasSubstr("\n\n\nEV name = CD  Actual Size = 80000000  Requested Size =12c"));
}

TEST_F(HealthDevice, WritesAVariableOfUpTo763Bytes) {
  // The count decides, not the length of the source, so the 9 is not sent. The input is 260 bytes,
  // the data and one more byte: 263 for two bytes, and the full 1024 for 763.
  EXPECT_TRUE(WriteVariable(2, {7, 8, 9}));
  ExpectSent(0x72214, record(263, {{0, {2}}, {4, {'A', 'B'}}, {260, {7, 8}}}), 1024);
  EXPECT_TRUE(WriteVariable(763, Bytes(763)));
  EXPECT_EQ(driver.input.size(), 1024U);

  driver.error = 31;
  EXPECT_FALSE(WriteVariable(0, {}));
  EXPECT_THAT(debuggerOutput(), EndsWith("WindowsOsDevice:: submitEvRequest IOCTL Error (31)!\n"));
}

TEST_F(HealthDevice, SendsTheModeAsOneByte) {
  // The byte sent is not the operation's own number: 0 goes out as 2 and 1 as 1.
  for (const auto& [operation, byte] : {std::pair<uint32_t, uint8_t>{0, 2}, {1, 1}}) {
    ModeRequest request{operation};
    EXPECT_TRUE(device.submit(request));
    ExpectSent(0x72220, {byte}, 1);
  }
}

TEST_F(HealthDevice, PacksAFlaggedCommand) {
  driver.reply = {0, 0, 0x5A};
  FlaggedCommandRequest read{.first = 0x21, .second = 0x43, .third = 0x105, .value = 9};
  EXPECT_TRUE(device.submit(read));
  // The low digits of the first two fields share a byte, the second one above: 21h and 43h give
  // 31h. Fields left unset go out as 255, and the value 9 is not sent in a read, which gets its
  // value from the reply's third byte.
  ExpectSent(0x721E0, record(16, {{0, {0xB9, 0x0B, 1}}, {8, {0, 0x31, 5, 255, 0, 255, 255, 255}}}),
             3);
  EXPECT_EQ(read.value, 0x5A);

  FlaggedCommandRequest write{FlaggedOperation::Write, 1, 2, 3, {4, -1, 0x106, 7}, 9};
  EXPECT_TRUE(device.submit(write));
  // The four optional fields set one flag bit each, from the lowest up, unless they are -1: 4, -1,
  // 106h and 7 give 1101 in binary. The value 9 goes between the first and the second of them.
  ExpectSent(0x721E0, record(16, {{0, {0xB9, 0x0B}}, {8, {0b1101, 0x21, 3, 4, 9, 255, 6, 7}}}), 2);
  EXPECT_EQ(write.value, 9);
}

TEST_F(HealthDevice, AThresholdCountsOnlyWhenTheDriverConfirmsIt) {
  // Sensor 11, with a limit of 70 that is marked valid. The reply puts two bytes in front, so the
  // same pair is looked for at offset 11.
  const Bytes asked = record(17, {{2, {11}}, {9, {70, 1}}});
  const struct {
    Bytes reply;
    bool confirmed;
  } cases[] = {
      {record(19, {{11, {70, 1}}, {18, {5}}}), true},
      {record(19, {{11, {71, 1}}}), false},
      {record(19, {{11, {70, 0}}}), false},
  };
  for (const auto& [reply, confirmed] : cases) {
    driver.reply = reply;
    Bytes limit = asked;
    TempLimitRequest request{limit};
    EXPECT_EQ(device.submit(request), confirmed);
    ExpectSent(0x7223C, asked, 1024);
    // The reply replaces the caller's bytes even when it does not confirm the limit; a failed
    // call, below, leaves them alone.
    EXPECT_EQ(limit, Bytes(reply.begin() + 2, reply.end()));
  }

  driver.error = 31;
  Bytes limit = asked;
  TempLimitRequest request{limit};
  EXPECT_FALSE(device.submit(request));
  EXPECT_EQ(limit, asked);
  EXPECT_THAT(debuggerOutput(), EndsWith("high limit for sensor 11 in submitTs = 70d valid = 1\n"
                                         "high temp sensor 0 out submitTs = 0d valid = 0\n"
                                         "DT_IOCTL Error for temp_tool (31)!\n"));
}

TEST_F(HealthDevice, SensorDataRequestsHoldAReplyOnlyAfterSuccess) {
  driver.reply = {1, 2, 3};
  const Bytes input{2, 7, 0};
  SdrInfoRequest information;
  SdrExtensionRequest extension{input};

  ASSERT_TRUE(device.submit(information));
  ExpectSent(0x7224C, record(1024), 1024);
  EXPECT_EQ(information.reply->length, 3U);
  ASSERT_TRUE(device.submit(extension));
  ExpectSent(0x72260, input, 1024);
  // The bytes are padded with zeros to 1024, so the length is what tells how many the driver sent.
  EXPECT_THAT(extension.reply->bytes, testing::ElementsAreArray(record(1024, {{0, {1, 2, 3}}})));

  // Both requests still hold the reply of their first call, which the failure has to remove.
  driver.error = 31;
  EXPECT_FALSE(device.submit(information));
  EXPECT_FALSE(device.submit(extension));
  EXPECT_FALSE(information.reply || extension.reply);
}

TEST_F(HealthDevice, ReadsTheVersionOrLeavesItAlone) {
  uint16_t version[3] = {};
  // Three numbers of two bytes each, low byte first: the last pair, 1 and 1, gives 257.
  driver.reply = {3, 0, 4, 0, 1, 1};
  device.getWindowsHealthDriverVersion(version[0], version[1], version[2]);
  ExpectSent(0x720C8, {}, 79);
  driver.error = 31;
  device.getWindowsHealthDriverVersion(version[0], version[1], version[2]);

  EXPECT_THAT(version, ElementsAre(3, 4, 257));
  EXPECT_EQ(debuggerOutput(),
            "Inside getWindowsHealthDriverVersion:: Health driver version 3.4.257\n"
            "Health driver Vesion query failed(31)!\n");
}

TEST_F(HealthDevice, RefusesWhatIsOutOfItsLimitsWithoutAskingTheDriver) {
  // Takes the request by value, so that temporaries can be passed to submit as well.
  const auto refuses = [&](auto request) { return !device.submit(request); };
  // The sizes here and below are one past what the tests above accept: 1022 bytes of reply, 17 of
  // threshold and 763 of variable.
  Bytes tooLongReply(1023);
  Bytes tooLongLimit(18);

  EXPECT_TRUE(refuses(QuillRequest{.function = QuillFunction::LogSize}));
  EXPECT_TRUE(refuses(CommandRequest{.command = 1, .reply = tooLongReply}));
  EXPECT_TRUE(refuses(EvRequest{.operation = EvOperation::Write})) << "no size";
  EXPECT_TRUE(refuses(EvRequest{.size = &size})) << "nowhere to put the actual size";
  EXPECT_TRUE(refuses(EvRequest{.operation = EvOperation{3}, .size = &size}));
  EXPECT_FALSE(ReadVariable("AB", -1));
  EXPECT_FALSE(WriteVariable(-1, Bytes(8)));
  EXPECT_FALSE(WriteVariable(764, Bytes(764)));
  // The count may not go beyond the source either, here 9 of 8 bytes.
  EXPECT_FALSE(WriteVariable(9, Bytes(8)));
  EXPECT_TRUE(refuses(ReservedRequest{}));
  EXPECT_TRUE(refuses(ModeRequest{2}));
  EXPECT_TRUE(refuses(TempLimitRequest{tooLongLimit}));
  device.Close();
  // Operation 0 is accepted while the device is open, so it is the closing that refuses it.
  EXPECT_TRUE(refuses(ModeRequest{0}));
  EXPECT_EQ(driver.calls, 0);
}

}  // namespace
}  // namespace comprobe::test
