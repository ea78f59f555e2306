// I2C transactions on the diagnosis channel.

#include "common/debug/debuglog.h"
#include "hardware/mgmt/controller/errors.h"
#include "hardware/mgmt/retries.h"
#include "hardware/mgmt/wendlecontroller.h"

namespace comprobe {
namespace {

constexpr int kResends = 5;
constexpr int kPollsPerResend = 5;

bool succeeded(const I2CTransactionPacket& reply) {
  return reply.status == I2CReplyCode::Success || reply.status == I2CReplyCode::BusSuccess;
}

void checkCount(size_t count, const char* name, I2CReplyCode refusal) {
  if (count <= kMaxI2CCount) return;
  debugPrintf("Error in WendleController::PowerSupplyDiagnosisWriteRead, %s value is %zu \n", name,
              count);
  throw I2CReplyError(refusal);
}

}  // namespace

I2CTransactionPacket WendleController::ExchangeForDiagnosis(I2CTransactionPacket& request) {
  I2CTransactionPacket reply;
  ChannelStatus sendStatus = kChannelOk;
  ChannelStatus receiveStatus = kChannelOk;
  PowerSupplyDiagnosisSendReceivePacket(writableBytesOf(request), sendStatus,
                                        writableBytesOf(reply), receiveStatus);
  return reply;
}

void WendleController::PollForAcknowledge(I2CTransactionPacket& poll) {
  attemptUpTo(kPollsPerResend, [&](int attempt) {
    debugPrintf("  Now sending ACK POLL packet...\n");
    const I2CTransactionPacket reply = ExchangeForDiagnosis(poll);
    if (succeeded(reply)) {
      // The trace counts from 0.
      debugPrintf("    Channel %d ACK POLL %d PASSED \n", diagnosisChannel_.id(), attempt - 1);
      return true;
    }
    debugPrintf("    Channel %d ACK POLL failed, returned error code was:  = %d\n",
                diagnosisChannel_.id(), codeOf(reply));
    return false;
  });
}

I2CTransactionPacket WendleController::RetryWithPolling(I2CTransactionPacket& request,
                                                        I2CTransactionPacket& poll) {
  I2CTransactionPacket reply;
  attemptUpTo(kResends, [&](int attempt) {
    const int retry = attempt - 1;  // The trace counts from 0.
    PollForAcknowledge(poll);
    request.header.sequence = nextSequence();
    debugPrintf("  Now Resending original data packet...\n");
    reply = ExchangeForDiagnosis(request);
    if (succeeded(reply)) {
      debugPrintf("    Channel %d Send Command retry %d PASSED \n", diagnosisChannel_.id(), retry);
      return true;
    }
    debugPrintf("    Channel %d Send Command retry %d complete, error code now = %d\n",
                diagnosisChannel_.id(), retry, codeOf(reply));
    return false;
  });
  return reply;
}

size_t WendleController::PowerSupplyDiagnosisWriteRead(uint8_t engine, uint8_t address,
                                                       std::span<uint8_t> destination,
                                                       ByteView source) {
  checkCount(source.size(), "writelength", I2CReplyCode::InvalidWriteCount);
  checkCount(destination.size(), "readlength", I2CReplyCode::InvalidReadCount);

  I2CTransactionPacket poll = makeI2CRequest(engine, address, {}, 0);
  poll.header.sequence = nextSequence();
  I2CTransactionPacket request = makeI2CRequest(engine, address, source, destination.size());
  request.header.sequence = nextSequence();

  // The bus's own code for success is believed only the second time.
  I2CTransactionPacket reply = ExchangeForDiagnosis(request);
  if (reply.status != I2CReplyCode::Success) reply = RetryWithPolling(request, poll);
  if (!succeeded(reply)) {
    debugPrintf("In PowerSupplyDiagnosisWriteRead, DarAdRecv() error code = %d, %s\n",
                codeOf(reply), diagnosisReplyMessage(reply.status));
    throw I2CReplyError(reply.status);
  }
  return ByteView(reply.data).Clip(0, reply.readCount).CopyTo(destination);
}

uint8_t WendleController::PowerSupplyDiagnosisRead(uint8_t engine, uint8_t address,
                                                   uint8_t offset) {
  uint8_t value = 0;
  if (PowerSupplyDiagnosisWriteRead(engine, address, writableBytesOf(value), bytesOf(offset)) ==
      0) {
    throw I2CReplyError(I2CReplyCode::InvalidReadCount);
  }
  return value;
}

void WendleController::PowerSupplyDiagnosisWrite(uint8_t engine, uint8_t address, uint8_t offset,
                                                 uint8_t value) {
  PowerSupplyDiagnosisWriteRead(engine, address, {}, std::array{offset, value});
}

}  // namespace comprobe
