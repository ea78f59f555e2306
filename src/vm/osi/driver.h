#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/bytes/byteview.h"

// The suite's own kernel driver. It is opened on first use, at most once per process, and stays
// open until the library unloads. Results are 0 for success, else a system error code or 1.

namespace comprobe {

enum class KernelDriverRequest : uint32_t {
  MapPhysicalMemory = 0x220004,
  ReadPciDword = 0x220008,
  ReadIoPort = 0x22000C,
  WriteIoPort = 0x220010,
  UnMapPhysicalMemory = 0x22001C,
  GetPciSpace = 0x22002C,
  SetPciSpace = 0x220030,
  GetPhysicalMemory = 0x22003C,
  SetPhysicalMemory = 0x220040,
  GetPaeEnabled = 0xCDD0,
};

/// One value of an I/O port or of physical memory.
struct ValueRecord {
  uint64_t address = 0;
  uint32_t width = 0;  ///< 1, 2 or 4 bytes.
  uint32_t data = 0;
};
static_assert(sizeof(ValueRecord) == 16);

/// A range of physical memory and its mapping into this process.
struct MapRecord {
  uint64_t physicalAddress = 0;
  uint64_t length = 0;
  uint64_t mappedAddress = 0;
  std::array<uint64_t, 2> reserved{};
};
static_assert(sizeof(MapRecord) == 40);

/// A place in the configuration space of one PCI function.
struct PciRegister {
  uint8_t bus = 0;
  uint8_t device = 0;
  uint8_t function = 0;
  uint8_t offset = 0;
};

inline constexpr size_t kPciSpaceSize = 256;
inline constexpr size_t kPaeBufferSize = 0x832C8;

/// Builds the driver's mutex and arranges for `CloseKernelDriverAtExit` to run at unload, before
/// the mutex goes. A row of the load-time list.
void createKernelDriverState();

/// Tries to open the driver on its first call. Traces and answers 1 whenever it is not open.
uint32_t InitializePhysicalHardware();

/// What `InitializePhysicalHardware` answered on the first call of this function.
uint32_t OpenKernelDriverOnce();

bool IsKernelDriverAvailable();

/// Closes the driver for good.
void ClosePhysicalHardware();
void CloseKernelDriverAtExit();

/// Sends one request; 1 without the driver. Requests are not serialised.
uint32_t KorDeviceIoControl(KernelDriverRequest request, ByteView input, std::span<uint8_t> output,
                            uint32_t* returned = nullptr);

/// Sends a record that the driver answers in place.
template <WireValue Record>
uint32_t exchangeWithKernelDriver(KernelDriverRequest request, Record& record) {
  return KorDeviceIoControl(request, bytesOf(record), writableBytesOf(record));
}

/// Maps the record's range. Unmapping takes the record as this call left it.
uint32_t MapPhysicalMemory(uint8_t*& mapped, MapRecord& record);
uint32_t UnMapPhysicalMemory(const MapRecord& record);

/// These move at most `kPciSpaceSize` bytes; for more they answer 1 and send nothing.
uint32_t DiagDriverGetPciSpace(std::span<uint8_t> destination, PciRegister first);
uint32_t DiagDriverSetPciSpace(ByteView source, PciRegister first);

uint32_t GetPaeEnabled(std::span<uint8_t, kPaeBufferSize> buffer);

}  // namespace comprobe
