#pragma once

#include <string>

#include "common/errors/korerror.h"
#include "hardware/mgmt/packets.h"

namespace comprobe {

inline constexpr const char* kCommandFailed = "MPIF Command Failed";

/// Raises a `KorError` that is filled from the error catalogue.
[[noreturn]] void raiseControllerError(const std::string& message, const std::string& details = {});

/// The English message of a code that is not success. The I2C channel knows none of the codes that
/// give the state of the bus; the diagnosis channel knows them all.
const char* i2cReplyMessage(I2CReplyCode code);
const char* diagnosisReplyMessage(I2CReplyCode code);

/// A transaction that failed, or was refused before it was sent. The catalogue may replace the
/// message, so whoever needs to know the reason asks for the code.
class I2CReplyError final : public KorError {
 public:
  explicit I2CReplyError(I2CReplyCode code);

  I2CReplyCode code() const { return code_; }

 private:
  I2CReplyCode code_;
};

}  // namespace comprobe
