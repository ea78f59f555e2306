#pragma once

#include <cstdint>

#include "common/persistence/persistent.h"

namespace comprobe {

/// The root of the hardware controllers.
class Controller {
 public:
  virtual ~Controller() = default;

 protected:
  Controller() = default;
  Controller(const Controller&) = default;
  Controller& operator=(const Controller&) = default;
};

/// A controller that reaches the byte registers of devices on I2C buses.
class I2CController : public Controller, public Persistent {
 public:
  virtual uint8_t ReadByte(uint8_t bus, uint8_t address, uint8_t offset) = 0;
  virtual void WriteByte(uint8_t bus, uint8_t address, uint8_t value, uint8_t offset) = 0;
  virtual bool IsDevicePresent(uint8_t /*bus*/, uint8_t /*address*/) { return false; }

  void Stream(ptstream& /*stream*/, bool /*out*/, int32_t /*version*/) override {}
};

}  // namespace comprobe
