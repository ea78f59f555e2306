#include "vm/osi/pciconfig.h"

#include <stdexcept>

#include "common/debug/debuglog.h"
#include "vm/osi/driver.h"

namespace comprobe {
namespace {

struct PciDwordRecord {
  PciRegister where;
  uint32_t data = 0xFFFF'FFFF;  // What the bus gives when nothing answers.
};
static_assert(sizeof(PciDwordRecord) == 8);

// The driver reads whole dwords only.
template <typename T>
T readConfig(uint8_t bus, uint8_t device, uint8_t function, uint8_t index) {
  const size_t offset = index * sizeof(T);
  const size_t withinDword = offset % sizeof(uint32_t);
  PciDwordRecord record{{bus, device, function, static_cast<uint8_t>(offset - withinDword)}};
  if (offset >= kPciSpaceSize ||
      exchangeWithKernelDriver(KernelDriverRequest::ReadPciDword, record) != 0) {
    throw std::domain_error("PCI config space access via driver failed");
  }
  return static_cast<T>(record.data >> (8 * withinDword));
}

template <typename T>
bool writeConfig(uint8_t bus, uint8_t device, uint8_t function, uint8_t index, T value) {
  if (!IsKernelDriverAvailable()) throw -1;
  const size_t offset = index * sizeof(T);
  const PciRegister where{bus, device, function, static_cast<uint8_t>(offset)};
  return offset < kPciSpaceSize && DiagDriverSetPciSpace(bytesOf(value), where) == 0;
}

}  // namespace

uint32_t dvmGetPciConfigDWORD(uint8_t bus, uint8_t device, uint8_t function, uint8_t index) {
  return readConfig<uint32_t>(bus, device, function, index);
}

uint16_t dvmGetPciConfigWORD(uint8_t bus, uint8_t device, uint8_t function, uint8_t index) {
  return readConfig<uint16_t>(bus, device, function, index);
}

uint8_t dvmGetPciConfigBYTE(uint8_t bus, uint8_t device, uint8_t function, uint8_t index) {
  return readConfig<uint8_t>(bus, device, function, index);
}

void dvmSetPciConfigDWORD(uint8_t bus, uint8_t device, uint8_t function, uint8_t index,
                          uint32_t value) {
  if (!writeConfig(bus, device, function, index, value)) {
    debugPrintf("udvmSetPciConfigDWORD - unable to write to pci config space\n");
  }
}

void dvmSetPciConfigWORD(uint8_t bus, uint8_t device, uint8_t function, uint8_t index,
                         uint16_t value) {
  if (!writeConfig(bus, device, function, index, value)) {
    debugPrintf("dvmSetPciConfigWORD - unable to write to pci config space\n");
  }
}

void dvmSetPciConfigBYTE(uint8_t bus, uint8_t device, uint8_t function, uint8_t index,
                         uint8_t value) {
  if (!writeConfig(bus, device, function, index, value)) {
    debugPrintf("dvmSetPciConfigBYTE - unable to write to pci config space\n");
  }
}

}  // namespace comprobe
