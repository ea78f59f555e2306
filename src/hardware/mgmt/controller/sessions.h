#pragma once

#include "hardware/mgmt/channellock.h"
#include "hardware/mgmt/wendlecontroller.h"

// A session keeps one of the controller's channels open for a scope. It asks for the lock as proof
// that the lock was taken first, and so will be given back only after the channel is closed.

namespace comprobe {

class [[nodiscard]] WendleController::I2CSession {
 public:
  I2CSession(WendleController& controller, const ChannelLock& /*held*/) : controller_(controller) {
    controller_.XmcInitialize();
  }
  I2CSession(const I2CSession&) = delete;
  I2CSession& operator=(const I2CSession&) = delete;
  ~I2CSession() { controller_.Close(); }

 private:
  WendleController& controller_;
};

class [[nodiscard]] WendleController::DiagnosisSession {
 public:
  DiagnosisSession(WendleController& controller, const ChannelLock& /*held*/)
      : controller_(controller) {
    controller_.PowerSupplyDiagnosisChannelOpen();
  }
  DiagnosisSession(const DiagnosisSession&) = delete;
  DiagnosisSession& operator=(const DiagnosisSession&) = delete;

  /// With an error on its way, a failure to close is only traced.
  ~DiagnosisSession() {
    if (!finished_ && controller_.diagnosisChannel_.isOpen()) controller_.CloseDiagnosisQuietly();
  }

  /// The normal end, at which a failure to close is raised.
  void Finish() {
    finished_ = true;
    controller_.PowerSupplyDiagnosisChannelClose();
  }

 private:
  WendleController& controller_;
  bool finished_ = false;
};

}  // namespace comprobe
