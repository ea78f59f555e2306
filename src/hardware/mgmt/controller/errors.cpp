#include "hardware/mgmt/controller/errors.h"

#include <algorithm>
#include <span>

namespace comprobe {
namespace {

struct ReplyMessage {
  I2CReplyCode code;
  const char* text;
};

constexpr ReplyMessage kTransactionMessages[] = {
    {I2CReplyCode::TimedOut, "I2C MPIF Transaction timed out"},
    {I2CReplyCode::InvalidEngine, "Invalid Wendle Engine in I2C MPIF Transaction"},
    {I2CReplyCode::InvalidTarget, "Invalid Target in I2C MPIF Transaction"},
    {I2CReplyCode::InvalidReadCount, "Invalid Read Count in I2C MPIF Transaction"},
    {I2CReplyCode::InvalidWriteCount, "Invalid Write Count in I2C MPIF Transaction"},
    {I2CReplyCode::BadGuardWord, "Bad Magic Signature in I2C MPIF Transaction"},
};

constexpr ReplyMessage kBusMessages[] = {
    {I2CReplyCode::BusError, "I2C Error"},
    {I2CReplyCode::NotInitialized, "Not Initialized"},
    {I2CReplyCode::BusProtocol, "Bus Protocol"},
    {I2CReplyCode::LostArbitration, "Lost Arbitration"},
    {I2CReplyCode::NoAcknowledge, "No ACK From I2C Device"},
    {I2CReplyCode::BusyTimeout, "Busy Timeout"},
    {I2CReplyCode::MaxCycleTimeout, "Max Cycle To"},
    {I2CReplyCode::MissedStop, "Missed Stop"},
};

const char* lookUp(std::span<const ReplyMessage> table, I2CReplyCode code, const char* fallback) {
  const auto row = std::ranges::find(table, code, &ReplyMessage::code);
  return row != table.end() ? row->text : fallback;
}

void fillFromCatalogue(KorError& error) { error.Translate("ENUMERATE", "DummyTest"); }

}  // namespace

void raiseControllerError(const std::string& message, const std::string& details) {
  KorError error(message, details);
  fillFromCatalogue(error);
  throw error;
}

const char* i2cReplyMessage(I2CReplyCode code) {
  return lookUp(kTransactionMessages, code, "Unknown Error Returned from I2C MPIF Transaction");
}

const char* diagnosisReplyMessage(I2CReplyCode code) {
  return lookUp(kBusMessages, code, i2cReplyMessage(code));
}

I2CReplyError::I2CReplyError(I2CReplyCode code)
    : KorError(diagnosisReplyMessage(code)), code_(code) {
  fillFromCatalogue(*this);
}

}  // namespace comprobe
