#include "hardware/mgmt/wendleinterface.h"

namespace comprobe {

WendleInterface::WendleInterface() { usable_ = checkxmcdriver() && IsFirmwareUsable(); }

WendleInterface::WendleInterface(const WendleInterface& other)
    : ioBase_(other.ioBase_), usable_(other.usable_), status_(other.status_) {}

WendleInterface& WendleInterface::operator=(const WendleInterface& other) {
  if (this != &other) {
    CloseChannel();
    ioBase_ = other.ioBase_;
    usable_ = other.usable_;
    status_ = other.status_;
  }
  return *this;
}

WendleInterface::~WendleInterface() { CloseChannel(); }

}  // namespace comprobe
