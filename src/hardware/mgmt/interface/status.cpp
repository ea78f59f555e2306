// The status query, and what its versions say about the firmware.

#include <stdexcept>

#include "common/debug/debuglog.h"
#include "hardware/mgmt/interface/failures.h"
#include "hardware/mgmt/wendleinterface.h"

namespace comprobe {
namespace {

/// Hardware version 2 needs this firmware at least: 1.30.
constexpr uint32_t kFirstUsableFirmware = 0x011E;
constexpr uint32_t kFirmware126 = 0x011A;
constexpr uint32_t kFirmware128 = 0x011C;

// Hardware from version 4 on may still run the application of generation 3.

bool runsGeneration3(const XmcStatus& status) {
  return status.hardwareVersion == 3 || (status.hardwareVersion >= 4 && status.application == 3);
}

bool runsGeneration4(const XmcStatus& status) {
  return status.hardwareVersion >= 4 && status.application == 4;
}

/// The versions are those of generation 3; any firmware of generation 4 counts as later.
bool isAtLeast(const XmcStatus& status, uint32_t firmwareWord) {
  return runsGeneration4(status) ||
         (runsGeneration3(status) && status.firmwareWord >= firmwareWord);
}

}  // namespace

XmcStatus WendleInterface::isXMC4() {
  StatusReply reply;
  const ChannelStatus sent = SendMPIFPacket(reply, makeRequest<StatusRequest>(nextSequence()));
  if (!commandSucceeded("\n WendleInterface::isXMC4", sent, reply.errorCode)) {
    throw std::runtime_error(
        sent != kChannelOk ? "WendleInterface::isXMC4 - MPIFF transaction failed status"
                           : "WendleInterface::isXMC4 - Error code received in return packet");
  }

  const uint32_t word = reply.firmwareWord;
  status_ = {.firmwareMajor = word >> 8,
             .firmwareMinor = word & 0xFF,
             .firmwareWord = word,
             .hardwareVersion = reply.hardwareVersion,
             .application = reply.application,
             .boardClass = reply.boardClass};
  debugPrintf("wendleinterface: XMC firmware version major = %x \n", status_.firmwareMajor);
  debugPrintf("wendleinterface: XMC firmware version minor = %x \n", status_.firmwareMinor);
  debugPrintf("wendleinterface: XMC HW version = %x \n", status_.hardwareVersion);
  debugPrintf("wendleinterface: XMC Application = %x \n", status_.application);
  debugPrintf("wendleinterface: XMC Board Class = %x \n", status_.boardClass);
  return status_;
}

bool WendleInterface::GetStatus() {
  StatusReply reply;
  if (SendMPIFPacket(reply, makeRequest<StatusRequest>()) != kChannelOk) {
    debugPrintf("wendleinterface: MPIF packet send Get Status failed\n");
    return false;
  }
  if (reply.errorCode != 0) {
    debugPrintf("wendleinterface: get status for XMC firmware version failed\n");
    return false;
  }
  return reply.statusFlag == 1;
}

std::optional<XmcStatus> WendleInterface::TryStatus() {
  try {
    return isXMC4();
  } catch (...) {
    return std::nullopt;
  }
}

bool WendleInterface::IsFirmwareUsable() {
  const auto status = TryStatus();
  if (!status) return false;
  if (status->hardwareVersion == 2) return status->firmwareWord >= kFirstUsableFirmware;
  return status->hardwareVersion > 2;
}

bool WendleInterface::IsGeneration4Application() {
  const auto status = TryStatus();
  return status && runsGeneration4(*status);
}

bool WendleInterface::IsFirmwareAtLeast126() {
  const auto status = TryStatus();
  return status && isAtLeast(*status, kFirmware126);
}

bool WendleInterface::IsFirmwareAtLeast128() {
  const auto status = TryStatus();
  return status && isAtLeast(*status, kFirmware128);
}

}  // namespace comprobe
