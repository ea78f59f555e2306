#include "vm/osi/driverhandle.h"

#include "common/windows/win32.h"

#include <algorithm>
#include <utility>

#include "common/memory/allocation.h"
#include "common/windows/handle.h"

namespace comprobe {
namespace {

constexpr const char* kHealthDriverPath = R"(\\.\TrvHlth)";

class WindowsDriverHandle final : public DriverHandle {
 public:
  explicit WindowsDriverHandle(Handle handle) : handle_(std::move(handle)) {}

  DriverAnswer Control(uint32_t code, ByteView input, std::span<uint8_t> output) override {
    const auto outputSize = static_cast<DWORD>(output.size());
    DWORD returned = 0;
    if (DeviceIoControl(handle_.get(), code, const_cast<uint8_t*>(input.data()),
                        static_cast<DWORD>(input.size()), output.data(), outputSize, &returned,
                        nullptr) != FALSE) {
      return {.returned = std::min(returned, outputSize)};
    }
    // A failure without a code must not read as success.
    const DWORD error = GetLastError();
    return {.error = error != ERROR_SUCCESS ? error : DWORD{ERROR_GEN_FAILURE}};
  }

 private:
  Handle handle_;
};

std::unique_ptr<DriverHandle> openDriver(const char* path, DWORD access, DWORD sharing,
                                         DWORD flags) {
  Handle handle =
      adoptFileHandle(CreateFileA(path, access, sharing, nullptr, OPEN_EXISTING, flags, nullptr));
  if (!handle) return nullptr;
  return makeOrNull<WindowsDriverHandle>(std::move(handle));
}

}  // namespace

std::unique_ptr<DriverHandle> openKernelDriver() {
  return openDriver(R"(\\.\dovaziz)", GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_ATTRIBUTE_NORMAL);
}

std::unique_ptr<DriverHandle> openHealthDriver() {
  return openDriver(kHealthDriverPath, GENERIC_READ, FILE_SHARE_READ,
                    FILE_FLAG_WRITE_THROUGH | FILE_FLAG_NO_BUFFERING);
}

std::unique_ptr<DriverHandle> openHealthDriverForWriting() {
  return openDriver(kHealthDriverPath, GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_ATTRIBUTE_SYSTEM);
}

std::unique_ptr<DriverHandle> openIpmiDriver() {
  return openDriver(kIpmiDriverPath, GENERIC_READ, FILE_SHARE_READ, 0);
}

PageLock::PageLock(std::span<uint8_t> bytes) : bytes_(bytes) {
  VirtualLock(bytes_.data(), bytes_.size());
}

PageLock::~PageLock() { VirtualUnlock(bytes_.data(), bytes_.size()); }

}  // namespace comprobe
