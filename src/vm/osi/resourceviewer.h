#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "vm/osi/checkedarray.h"
#include "vm/osi/hardwareresource.h"

namespace comprobe {

/// A snapshot of the devices that the operating system knows, with their resources. By itself it
/// is the empty viewer of a system that is not supported.
class VHardwareResourceViewer {
 public:
  virtual ~VHardwareResourceViewer() = default;

  const CheckedPtrArray<HardwareResourceDevice>& devices() const { return devices_; }

  /// The first device that has this name, or a "device" or "driver" property that the name starts
  /// with; else a new one. So devices of one name share a record.
  HardwareResourceDevice& FindOrAddDevice(std::string_view name);

  /// The first device of exactly this name, or null.
  const HardwareResourceDevice* FindDevice(std::string_view name) const;
  bool IsNetworkDevice(std::string_view name) const;

 private:
  CheckedPtrArray<HardwareResourceDevice> devices_;
};

/// A snapshot of this system as it is now. Null when the system is not supported or memory is
/// short.
std::unique_ptr<VHardwareResourceViewer> createSystemResourceViewer();

/// The same, with the empty viewer in place of none.
std::unique_ptr<VHardwareResourceViewer> createHardwareResourceViewer();

/// Turns every '"' into code page 1252's right double quotation mark.
void replaceDoubleQuotes(std::string& text);

}  // namespace comprobe
