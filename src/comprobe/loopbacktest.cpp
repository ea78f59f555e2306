#include "comprobe/loopbacktest.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

#include "common/debug/debuglog.h"
#include "common/text/strings.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "comprobe/serialdevice.h"
#include "comprobe/serialerrors.h"

namespace comprobe {
namespace {

constexpr int kDefaultPackets = 256;

// Far more than any FIFO holds: a port that still has data then will never run dry.
constexpr int kMaxStaleBytes = 4096;

bool isSwitchOn(const std::string& value) { return value == "1" || equalsNoCase(value, "true"); }

}  // namespace

LoopBackTest& LoopBackTest::operator=(const LoopBackTest& other) {
  Test::operator=(other);
  packetCount_ = {};
  return *this;
}

XmlObject LoopBackTest::Describe() const {
  XmlObject element = Test::Describe();
  for (const BaudRow& row : BaudTable) AddBoolParameter(element, row.name, row.caption);
  return element;
}

void LoopBackTest::CreateParameters() {
  packetCount_.Setup("numberofpackets", translate("Number of packets"),
                     translate("Number of packets to send"), kDefaultPackets, 1,
                     std::numeric_limits<int>::max());
  if (!parameters().Contains(packetCount_)) AddParameter(packetCount_);
}

bool LoopBackTest::RunTest(const XmlObject& command) {
  if (isSwitchOn(command.GetAttribute(vocab::quick, "0"))) {
    TestAtBaud(kTopBaudRate);
    return true;
  }

  std::vector<BaudRow> rows;
  std::ranges::copy_if(BaudTable, std::back_inserter(rows),
                       [&](const BaudRow& row) { return IsBaudEnabled(command, row); });
  const auto count = static_cast<double>(rows.size());
  for (int done = 0; const BaudRow& row : rows) {
    debugPrintf("testing %s\n", row.caption);
    SetProgress(static_cast<uint32_t>(100.0 / count * done++), 100);
    TestAtBaud(row.rate);
  }
  return true;
}

bool LoopBackTest::PinTest() { return portOf(*this).PinTest(); }

void LoopBackTest::TestAtBaud(int32_t rate) {
  const int packets = packetCount_.value();
  debugPrintf("testing baud=%d with %d packets\n", rate, packets);
  SetBaud(rate);
  Drain();

  // Unsigned, so that it can pass the largest count.
  for (uint32_t i = 0; i <= static_cast<uint32_t>(packets); ++i) {
    const auto sent = static_cast<uint8_t>(i);
    const uint8_t received = Echo(sent);
    if (received != sent) {
      debugPrintf("Error: Exp:%02x Act:%02x\n", i, received);
      throw KorError(serialerror::kMismatch);
    }
  }
}

void LoopBackTest::AddBoolParameter(XmlObject& element, const char* name,
                                    const char* caption) const {
  XmlObject& parameter = element.AddChild(XmlObject::Named(vocab::parameter));
  parameter.SetAttribute(vocab::name, name);
  parameter.SetAttribute(vocab::caption, translate(caption));
  parameter.SetAttribute(vocab::description, translate(caption));
  parameter.SetAttribute(vocab::type, vocab::bool_);
  parameter.SetAttribute(vocab::defaultValue, "1");
}

bool LoopBackTest::IsBaudEnabled(const XmlObject& command, const BaudRow& row) const {
  return isSwitchOn(command.GetAttribute(row.name, "1"));
}

void LoopBackTest::WriteByte(uint8_t byte) { portOf(*this).OsWriteByte(byte); }

uint8_t LoopBackTest::ReadByte() { return portOf(*this).OsReadByte(); }

void LoopBackTest::SetBaud(int32_t rate) { portOf(*this).OsSetBaud(rate); }

// Drops what was received before the test. Whatever the byte path, the UART itself is asked.
void LoopBackTest::Drain() {
  SerialDevice& port = portOf(*this);
  for (int dropped = 0;; ++dropped) {
    const uint8_t status = port.ReadRegister(UartRegister::LineStatus);
    if ((status & lsr::kDataReady) == 0) return;
    if (dropped == kMaxStaleBytes) throw KorError(serialerror::kRead);
    debugPrintf("LoopBackTest::TestAtBaud():FlushFIFO:%02X\n", status);
    ReadByte();
  }
}

uint8_t LoopBackTest::Echo(uint8_t byte) {
  WriteByte(byte);
  try {
    return ReadByte();
  } catch (...) {
    debugPrintf("TestAtBaud Read Error\n");
    throw;
  }
}

}  // namespace comprobe
