// This host has no drivers, no devices and no WMI.

#include "vm/osi/driverhandle.h"
#include "vm/osi/resourceviewer.h"
#include "vm/osi/wmiclass.h"

namespace comprobe {

// All four openers return null, so a caller must test the pointer before it uses a driver.
std::unique_ptr<DriverHandle> openKernelDriver() { return nullptr; }
std::unique_ptr<DriverHandle> openHealthDriver() { return nullptr; }
std::unique_ptr<DriverHandle> openHealthDriverForWriting() { return nullptr; }
std::unique_ptr<DriverHandle> openIpmiDriver() { return nullptr; }

// Stores the view of the bytes but locks no page, so the destructor has nothing to undo.
PageLock::PageLock(std::span<uint8_t> bytes) : bytes_(bytes) {}
PageLock::~PageLock() = default;

std::unique_ptr<VHardwareResourceViewer> createSystemResourceViewer() { return nullptr; }

struct WmiClass::State {};

WmiClass::WmiClass(const std::string& /*wmiNamespace*/) {}
WmiClass::~WmiClass() = default;
// The constructor has no result to give, so the lack of a connection first shows here, whatever
// the query says.
WmiClass::Result WmiClass::ExecQuery(const std::string& /*query*/) { return kNotConnected; }
uint32_t WmiClass::Next() { return 0; }

// The three getters fail without writing to their output arguments, so a caller's variable keeps
// the value that it had before the call.
WmiClass::Result WmiClass::GetIntProperty(const std::string& /*name*/, int32_t& /*value*/) {
  return kFailed;
}

WmiClass::Result WmiClass::GetByteProperty(const std::string& /*name*/, uint8_t& /*value*/) {
  return kFailed;
}

WmiClass::Result WmiClass::GetBytesProperty(const std::string& /*name*/,
                                            std::span<uint8_t> /*destination*/,
                                            size_t& /*copied*/) {
  return kFailed;
}

}  // namespace comprobe
