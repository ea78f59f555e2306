#include "comprobe/serialdevice.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

#include "common/debug/debuglog.h"
#include "common/errors/korerror.h"
#include "common/persistence/archive.h"
#include "common/text/messageformatter.h"
#include "common/text/numbers.h"
#include "common/text/translator.h"
#include "common/time/clock.h"
#include "common/xml/vocabulary.h"
#include "comprobe/baudtable.h"
#include "comprobe/externaltest.h"
#include "comprobe/internaltest.h"
#include "comprobe/registertest.h"
#include "comprobe/serialerrors.h"
#include "framework/errors.h"
#include "vm/osi/environment.h"
#include "vm/osi/portio.h"

namespace comprobe {
namespace {

constexpr uint32_t kUartTimeoutMs = 1000;

// A byte takes from 87 microseconds to 17 ms, and the shortest sleep can last 16 ms. So a wait
// polls for about as long as the slowest byte needs, and only then starts to sleep between polls.
constexpr uint32_t kPollsBeforeSleeping = 10'000;
constexpr int16_t kPollPauseMs = 1;

// Null for an address that the convention gives no serial port.
const LegacyPort* legacyPortAt(int32_t baseAddress) {
  const auto found = std::ranges::find(LegacyPorts, baseAddress, &LegacyPort::base);
  return found != LegacyPorts.end() ? &*found : nullptr;
}

}  // namespace

SerialDevice::SerialDevice(int32_t portNumber, const std::string& name)
    : Device(name, /*makeUnique=*/true), portNumber_(portNumber) {}

void SerialDevice::FillDeviceInfo(int32_t portNumber, int32_t baseAddress) {
  SetCaption(stringPrintf("%s %d", translate("Serial Port").c_str(), portNumber));
  SetDescription(translatePrintf("(Address %Xh)", baseAddress));
  baseAddress_ = baseAddress;
}

void SerialDevice::Stream(ptstream& stream, bool out, int32_t version) {
  Device::Stream(stream, out, version);
  Archive archive(stream, out);
  archive.Raw(baseAddress_);
  archive.Raw(portNumber_);
  if (!out && baseAddress_ != kNone && legacyPortAt(baseAddress_) == nullptr) {
    throw std::runtime_error("Streamed base address is no serial port's");
  }
}

void SerialDevice::Describe(XmlObject& element, bool catalog) {
  element.SetAttribute(vocab::category,
                       translate("Communication") + "|" + translate("Serial Port(s)"));
  element.SetAttribute(vocab::class_, ClassKeyword());
  if (baseAddress_ != kNone) DescribeResources(element);
  if (baseAddress_ != kNone || catalog) DescribeTests(element);
}

void SerialDevice::DescribeResources(XmlObject& element) const {
  element.AddProperty("baseAddress", translate("Base Address"),
                      MessageFormatter("{0}h").Format(std::array{intToString(baseAddress_, 16)}));

  const LegacyPort* port = legacyPortAt(baseAddress_);
  const std::string irq = port != nullptr ? translate(port->irq) : std::string();
  debugPrintf("Printing baseIRQ %s\n", irq.c_str());
  if (!irq.empty()) element.AddProperty("baseIRQ", translate("IRQ Number"), irq);
}

void SerialDevice::DescribeTests(XmlObject& element) {
  // These two reprogram the UART behind the system's back: not on a machine that is in service.
  if (dvmIsFactory() != 0 || dvmIsOnline() == 0) {
    AddTestAndDescribe(std::make_unique<RegisterTest>(*this), element);
    AddTestAndDescribe(std::make_unique<InternalTest>(*this), element);
  }
  AddTestAndDescribe(std::make_unique<ExternalTest>(*this), element);
}

void SerialDevice::SetLoopback(bool on) {
  const uint8_t others = ReadRegister(UartRegister::ModemControl) & ~mcr::kLoopback;
  WriteRegister(UartRegister::ModemControl, on ? others | mcr::kLoopback : others);
}

void SerialDevice::WriteRegister(UartRegister offset, uint8_t value) {
  IoportOutBYTE(AddressOf(offset), value);
}

uint8_t SerialDevice::ReadRegister(UartRegister offset) {
  return static_cast<uint8_t>(IoportInBYTE(AddressOf(offset)));
}

void SerialDevice::SetBaud(int32_t rate) {
  WriteRegister(UartRegister::InterruptEnable, 0);
  WriteRegister(UartRegister::LineControl, lcr::kDivisorLatch);
  if (!isInBaudTable(rate)) throw KorError(serialerror::kUartBaud, translate("baud"));

  WriteRegister(UartRegister::DivisorLow, static_cast<uint8_t>(kTopBaudRate / rate));
  WriteRegister(UartRegister::DivisorHigh, 0);
  WriteRegister(UartRegister::LineControl, lcr::kEightNoneOne);
  WriteRegister(UartRegister::FifoControl, fcr::kClearBoth);
  WriteRegister(UartRegister::ModemControl, mcr::kLoopback);
}

void SerialDevice::WriteByte(uint8_t byte) {
  if (!WaitForLineStatus(lsr::kTransmitterEmpty)) throw KorError(serialerror::kWrite);
  WriteRegister(UartRegister::Data, byte);
}

uint8_t SerialDevice::ReadByte() {
  if (!WaitForLineStatus(lsr::kDataReady)) throw KorError(serialerror::kRead);
  return ReadRegister(UartRegister::Data);
}

uint32_t SerialDevice::AddressOf(UartRegister offset) const {
  return static_cast<uint32_t>(baseAddress_) + static_cast<uint32_t>(offset);
}

bool SerialDevice::WaitForLineStatus(uint8_t bit) {
  const uint32_t start = tickCountMs();
  for (uint32_t polls = 1;; ++polls) {
    // The clock first: a thread that was held up must not fail a port without a last look.
    const bool expired = tickCountMs() - start >= kUartTimeoutMs;
    if ((ReadRegister(UartRegister::LineStatus) & bit) != 0) return true;
    if (expired) return false;
    if (polls >= kPollsBeforeSleeping) sleepMilliseconds(kPollPauseMs);
  }
}

SerialDevice& portOf(const Test& test) {
  auto* port = dynamic_cast<SerialDevice*>(test.device());
  if (port == nullptr || port->baseAddress() == SerialDevice::kNone) {
    throw KorError(kDeviceNotFound);
  }
  return *port;
}

}  // namespace comprobe
