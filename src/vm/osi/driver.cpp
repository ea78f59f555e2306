#include "vm/osi/driver.h"

#include <atomic>
#include <memory>

#include "common/debug/debuglog.h"
#include "common/memory/owner.h"
#include "common/os/lasterror.h"
#include "common/threads/mutex.h"
#include "vm/osi/driverhandle.h"

namespace comprobe {
namespace {

constexpr uint32_t kSuccess = 0;
constexpr uint32_t kFailure = 1;
constexpr uint32_t kNotAsked = 2;

struct KernelDriverDevice {
  Mutex mutex;
  std::unique_ptr<DriverHandle> handle;

  // Set under the mutex but read without it: every port access asks, and the mutex would cost more
  // than the access.
  std::atomic<bool> openAttempted = false;
  std::atomic<uint32_t> firstAnswer = kNotAsked;
};

KernelDriverDevice& kernelDriver() {
  static KernelDriverDevice device;
  return device;
}

struct PciSpaceRecord {
  PciRegister first;
  uint16_t length = 0;
  uint16_t reserved = 0;
  std::array<uint8_t, kPciSpaceSize> data{};
};
static_assert(sizeof(PciSpaceRecord) == 264);

}  // namespace

void createKernelDriverState() {
  kernelDriver();
  static const ScopeExit closeAtUnload(&CloseKernelDriverAtExit);
}

uint32_t InitializePhysicalHardware() {
  KernelDriverDevice& driver = kernelDriver();
  uint32_t error = 0;
  if (!driver.openAttempted) {
    const MutexLock lock(driver.mutex);
    if (!driver.openAttempted) {
      driver.handle = openKernelDriver();
      error = lastErrorCode();
      driver.openAttempted = true;
    }
  }
  if (driver.handle) return kSuccess;

  debugPrintf(
      "driver: InitializePhysicalHardware(): Unable to open or find vxdvmkd driver.  "
      "GetLastError returned %d\n",
      error);
  return kFailure;
}

uint32_t OpenKernelDriverOnce() {
  KernelDriverDevice& driver = kernelDriver();
  if (driver.firstAnswer == kNotAsked) {
    const MutexLock lock(driver.mutex);
    if (driver.firstAnswer == kNotAsked) driver.firstAnswer = InitializePhysicalHardware();
  }
  return driver.firstAnswer;
}

bool IsKernelDriverAvailable() { return InitializePhysicalHardware() == kSuccess; }

void ClosePhysicalHardware() { kernelDriver().handle.reset(); }

void CloseKernelDriverAtExit() {
  const MutexLock lock(kernelDriver().mutex);
  ClosePhysicalHardware();
}

uint32_t KorDeviceIoControl(KernelDriverRequest request, ByteView input, std::span<uint8_t> output,
                            uint32_t* returned) {
  if (OpenKernelDriverOnce() != kSuccess) return kFailure;
  DriverHandle* driver = kernelDriver().handle.get();
  if (driver == nullptr) return kFailure;

  const DriverAnswer answer = driver->Control(static_cast<uint32_t>(request), input, output);
  if (!answer.ok()) {
    debugPrintf("driver: KorDeviceIoControl(): DeviceIoControl failed.  GetLastError() = %d\n",
                answer.error);
  }
  if (returned != nullptr) *returned = answer.returned;
  return answer.error;
}

uint32_t MapPhysicalMemory(uint8_t*& mapped, MapRecord& record) {
  const uint32_t result = exchangeWithKernelDriver(KernelDriverRequest::MapPhysicalMemory, record);
  mapped = reinterpret_cast<uint8_t*>(record.mappedAddress);
  return result;
}

uint32_t UnMapPhysicalMemory(const MapRecord& record) {
  return KorDeviceIoControl(KernelDriverRequest::UnMapPhysicalMemory, bytesOf(record), {});
}

uint32_t DiagDriverGetPciSpace(std::span<uint8_t> destination, PciRegister first) {
  if (destination.size() > kPciSpaceSize) {
    debugPrintf("DiagDriverGetPciSpace trying to write too big a buffer\n");
    return kFailure;
  }
  PciSpaceRecord record{first, static_cast<uint16_t>(destination.size())};
  const uint32_t result = exchangeWithKernelDriver(KernelDriverRequest::GetPciSpace, record);
  if (result == kSuccess) ByteView(record.data).CopyTo(destination);
  return result;
}

uint32_t DiagDriverSetPciSpace(ByteView source, PciRegister first) {
  if (source.size() > kPciSpaceSize) {
    debugPrintf("DiagDriverSetPciSpace trying to write too big a buffer\n");
    return kFailure;
  }
  PciSpaceRecord record{first, static_cast<uint16_t>(source.size())};
  source.CopyTo(record.data);
  return exchangeWithKernelDriver(KernelDriverRequest::SetPciSpace, record);
}

uint32_t GetPaeEnabled(std::span<uint8_t, kPaeBufferSize> buffer) {
  return KorDeviceIoControl(KernelDriverRequest::GetPaeEnabled, buffer, buffer);
}

}  // namespace comprobe
