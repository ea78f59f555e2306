#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "sim/ledger.h"
#include "sim/windows/imports.h"

namespace sim {

/// The outcome of a transfer: a system error code, and the count that the caller is told.
struct IoResult {
  DWORD error = ERROR_SUCCESS;
  DWORD count = 0;
};

/// One open handle of a device; closing the handle destroys it.
class OpenDevice {
 public:
  virtual ~OpenDevice() = default;
  virtual IoResult Read(std::span<uint8_t> /*buffer*/) { return {ERROR_INVALID_FUNCTION}; }
  virtual IoResult Write(std::span<const uint8_t> /*bytes*/) { return {ERROR_INVALID_FUNCTION}; }

  /// `input` is a copy, as with buffered I/O: the caller may have passed one buffer for both.
  virtual IoResult Control(DWORD /*code*/, std::span<const uint8_t> /*input*/,
                           std::span<uint8_t> /*output*/) {
    return {ERROR_INVALID_FUNCTION};
  }
};

/// The arguments of `CreateFileA` that a device may care about.
struct OpenRequest {
  DWORD access;
  DWORD sharing;
  DWORD disposition;
  DWORD flags;
};

/// The machine's device names, behind `CreateFileA` and the calls that take its handles. Every COM
/// name and device path is answered here and never passed on, because Wine maps COM ports to the
/// host's real ones. Ordinary files are the system's.
class Devices {
 public:
  /// Answers the open device, or null after `SetLastError`.
  using Opener = std::function<std::unique_ptr<OpenDevice>(const OpenRequest&)>;

  Devices(FunctionTable& imports, Ledger& ledger);

  /// `name` is what follows "\\.\" or "\\?\", in any case. The ledger counts its handles by it.
  void Add(const std::string& name, Opener opener);

  /// The device behind an open handle; else null, with ERROR_INVALID_HANDLE.
  OpenDevice* Find(HANDLE handle) const;

  /// Closes what the program left open, while the models still exist.
  void CloseAll() { open_.clear(); }

  /// Every read, write, control request and communications call that an open device was sent.
  size_t requests = 0;

 private:
  struct Device {
    std::string name;
    Opener opener;
  };

  HANDLE CreateFileA(const char* path, DWORD access, DWORD sharing, SECURITY_ATTRIBUTES* security,
                     DWORD disposition, DWORD flags, HANDLE model);
  BOOL CloseHandle(HANDLE handle);
  BOOL ReadFile(HANDLE handle, void* buffer, DWORD size, DWORD* count, OVERLAPPED* overlapped);
  BOOL WriteFile(HANDLE handle, const void* bytes, DWORD size, DWORD* count,
                 OVERLAPPED* overlapped);
  BOOL DeviceIoControl(HANDLE handle, DWORD code, void* input, DWORD inputSize, void* output,
                       DWORD outputSize, DWORD* count, OVERLAPPED* overlapped);

  Ledger& ledger_;
  std::map<std::string, Device> devices_;
  std::map<HANDLE, std::unique_ptr<OpenDevice>> open_;
};

}  // namespace sim
