#pragma once

#include "common/windows/win32.h"

#include <cstddef>
#include <string>
#include <utility>

#include "common/bytes/byteview.h"
#include "vm/osi/resourceviewer.h"

namespace comprobe {

/// A viewer that can walk the registry, for a subclass that learns of devices there.
class VWinHardwareResourceViewer : public VHardwareResourceViewer {
 public:
  /// The most data of one value that `Hook1` is given.
  static constexpr size_t kMaxValueSize = 4096;

  /// Reads the values of each key below `path` that passes the filter, depth first. Answers the
  /// status of opening `path`, else that of closing it.
  LSTATUS WalkRegistryKey(HKEY root, const std::string& path);

  /// Calls `Hook2`, then `Hook1` for each value of the key, then `Hook3`; nothing when the key does
  /// not open.
  void ReadRegistryKeyValues(HKEY root, const std::string& name, const std::string& path);

 protected:
  /// Lets only keys of this name pass, in any case. The empty filter lets all pass.
  void SetKeyFilter(std::string name) { keyFilter_ = std::move(name); }

  virtual void Hook1(const std::string& /*keyPath*/, const std::string& /*valueName*/,
                     ByteView /*data*/, DWORD /*type*/) {}
  virtual void Hook2(const std::string& /*keyName*/) {}
  virtual void Hook3(const std::string& /*keyName*/) {}

 private:
  std::string keyFilter_;
};

}  // namespace comprobe
