#include "vm/osi/portio.h"

#include <algorithm>
#include <string>

#include "common/debug/debuglog.h"
#include "common/errors/korerror.h"
#include "common/os/lasterror.h"
#include "common/text/format.h"
#include "vm/osi/driver.h"
#include "vm/osi/windowsosdevice.h"

namespace comprobe {
namespace {

constexpr uint32_t kClockIndexPort = 0x70;
constexpr uint32_t kClockDataPort = 0x71;

bool isClockPort(uint32_t port) { return port == kClockIndexPort || port == kClockDataPort; }

bool isValueSize(size_t size) { return size == 1 || size == 2 || size == 4; }

bool liesBelow4Gb(uint64_t address, uint64_t length) {
  constexpr uint64_t k4Gb = uint64_t{1} << 32;
  return address < k4Gb && length < k4Gb && address + length <= k4Gb;
}

[[noreturn]] void fail(const std::string& message) {
  writeToDebugger(message.c_str());
  throw KorError(message);
}

uint32_t readValue(KernelDriverRequest request, uint32_t address, PortWidth width) {
  ValueRecord record{address, static_cast<uint32_t>(width)};
  if (const uint32_t result = exchangeWithKernelDriver(request, record); result != 0) {
    debugPrintf(
        "portio: IoportIn(): KorDeviceIoControl(IOCTL_READ_IO_PORT...) failure. Return = %d\n",
        result);
  }
  return record.data;
}

void writeValue(KernelDriverRequest request, uint32_t address, PortWidth width, uint32_t value) {
  ValueRecord record{address, static_cast<uint32_t>(width), value};
  if (const uint32_t result = exchangeWithKernelDriver(request, record); result != 0) {
    debugPrintf(
        "portio: IoportOut(): KorDeviceIoControl(IOCTL_WRITE_IO_PORT...) failure. Return = %d\n",
        result);
  }
}

void exchangeOrFail(const char* operation, KernelDriverRequest request, ValueRecord& record) {
  const auto address = static_cast<uint32_t>(record.address);
  if (const uint32_t result = exchangeWithKernelDriver(request, record); result != 0) {
    fail(stringPrintf("%s: addr:0x%x Return=%d lastError=%d\n", operation, address, result,
                      lastErrorCode()));
  }
}

// A range of physical memory, mapped into this process while this lives.
class PhysicalMapping {
 public:
  PhysicalMapping(uint64_t address, size_t length) : record_{address, length} {
    if (MapPhysicalMemory(mapped_, record_) != 0) mapped_ = nullptr;
  }
  PhysicalMapping(const PhysicalMapping&) = delete;
  PhysicalMapping& operator=(const PhysicalMapping&) = delete;
  ~PhysicalMapping() {
    if (mapped_ != nullptr) UnMapPhysicalMemory(record_);
  }

  /// Null when the driver did not map the range.
  const uint8_t* bytes() const { return mapped_; }

 private:
  MapRecord record_;
  uint8_t* mapped_ = nullptr;
};

bool copyThroughMapping(std::span<uint8_t> destination, uint64_t address) {
  const PhysicalMapping mapping(address, destination.size());
  if (mapping.bytes() == nullptr) return false;
  std::copy_n(mapping.bytes(), destination.size(), destination.begin());
  return true;
}

template <typename T>
T readPhysical(uint64_t address) {
  T value = 0;
  dvmGetPhysicalByte(address, writableBytesOf(value));
  return value;
}

}  // namespace

uint32_t IoportIn(uint32_t port, PortWidth width) {
  if (IsKernelDriverAvailable()) {
    if (isClockPort(port)) fail(stringPrintf("IoportIn: portaddr:0x%x\n", port));
    return readValue(KernelDriverRequest::ReadIoPort, port, width);
  }

  const auto device = WindowsOsDevice::TryOpen();
  if (!device) return 0;
  HealthPortRecord record{static_cast<uint8_t>(width), port};
  if (device->ReadPort(record)) return record.value;
  debugPrintf("Health Driver IOCTL Failed");
  return 0;
}

void IoportOut(uint32_t port, PortWidth width, uint32_t value) {
  if (IsKernelDriverAvailable()) {
    if (isClockPort(port)) fail(stringPrintf("IoportOut: portaddr:0x%x value:0x%x\n", port, value));
    writeValue(KernelDriverRequest::WriteIoPort, port, width, value);
  } else if (const auto device = WindowsOsDevice::TryOpen()) {
    HealthPortRecord record{static_cast<uint8_t>(width), port, value};
    device->WritePort(record);
  }
}

uint32_t IoportInBYTE(uint32_t port) { return IoportIn(port, PortWidth::Byte); }
uint32_t IoportInWORD(uint32_t port) { return IoportIn(port, PortWidth::Word); }
uint32_t IoportInDWORD(uint32_t port) { return IoportIn(port, PortWidth::Dword); }

void IoportOutBYTE(uint32_t port, uint32_t value) {
  IoportOut(port, PortWidth::Byte, static_cast<uint8_t>(value));
}

void IoportOutWORD(uint32_t port, uint32_t value) {
  IoportOut(port, PortWidth::Word, static_cast<uint16_t>(value));
}

void IoportOutDWORD(uint32_t port, uint32_t value) { IoportOut(port, PortWidth::Dword, value); }

uint64_t dvmReadPhysicalMemory(std::span<uint8_t> destination, uint64_t address) {
  const auto device =
      liesBelow4Gb(address, destination.size()) ? WindowsOsDevice::TryOpen() : nullptr;
  const bool read = device ? device->ReadPhysicalMemory(static_cast<uint32_t>(address), destination)
                           : copyThroughMapping(destination, address);
  return read ? destination.size() : 0;
}

bool dvmGetPhysicalByte(uint64_t address, std::span<uint8_t> destination) {
  if (!isValueSize(destination.size()) || !IsKernelDriverAvailable()) return false;
  ValueRecord record{address, static_cast<uint32_t>(destination.size())};
  exchangeOrFail("dvmGetPhysicalByte", KernelDriverRequest::GetPhysicalMemory, record);
  bytesOf(record.data).CopyTo(destination);
  return true;
}

bool dvmSetPhysicalByte(uint64_t address, ByteView source) {
  if (!isValueSize(source.size()) || !IsKernelDriverAvailable()) return false;
  ValueRecord record{address, static_cast<uint32_t>(source.size())};
  source.CopyTo(writableBytesOf(record.data));
  exchangeOrFail("dvmSetPhysicalByte", KernelDriverRequest::SetPhysicalMemory, record);
  return true;
}

uint8_t dvmReadPhysicalBYTE(uint64_t address) { return readPhysical<uint8_t>(address); }
uint16_t dvmReadPhysicalWORD(uint64_t address) { return readPhysical<uint16_t>(address); }
uint32_t dvmReadPhysicalDWORD(uint64_t address) { return readPhysical<uint32_t>(address); }

bool dvmWritePhysicalBYTE(uint64_t address, uint8_t value) {
  return dvmSetPhysicalByte(address, bytesOf(value));
}

bool dvmWritePhysicalWORD(uint64_t address, uint16_t value) {
  return dvmSetPhysicalByte(address, bytesOf(value));
}

bool dvmWritePhysicalDWORD(uint64_t address, uint32_t value) {
  return dvmSetPhysicalByte(address, bytesOf(value));
}

uint8_t dvmReadPhysicalByteAt(uint32_t base, uint32_t offset) {
  return static_cast<uint8_t>(
      readValue(KernelDriverRequest::GetPhysicalMemory, base + offset, PortWidth::Byte));
}

void dvmWritePhysicalByteAt(uint32_t base, uint32_t offset, uint8_t value) {
  writeValue(KernelDriverRequest::SetPhysicalMemory, base + offset, PortWidth::Byte, value);
}

}  // namespace comprobe
