#include "sim/windows/kerneldriver.h"

#include <utility>

namespace sim {
namespace {

// The record of one value.
constexpr size_t kValueSize = 16;
constexpr size_t kAddress = 0;
constexpr size_t kWidth = 8;
constexpr size_t kValue = 12;

// The record of a mapping, which starts with an address too.
constexpr size_t kMapSize = 40;
constexpr size_t kMapLength = 8;
constexpr size_t kMapped = 16;

// The two PCI records, which start with bus, device and function.
constexpr size_t kPciDwordSize = 8;
constexpr size_t kPciSpaceSize = 264;
constexpr size_t kRegister = 3;
constexpr size_t kPciDword = 4;
constexpr size_t kPciLength = 4;
constexpr size_t kPciData = 8;

constexpr size_t kPaeSize = 537'288;

uint64_t addressOf(const Bytes& record) { return get<uint64_t>(record, kAddress); }
uint32_t portOf(const Bytes& record) { return get<uint32_t>(record, kAddress); }
uint32_t widthOf(const Bytes& record) { return get<uint32_t>(record, kWidth); }
PciAddress functionOf(const Bytes& record) { return {record[0], record[1], record[2]}; }

}  // namespace

KernelDriver::KernelDriver(Devices& devices, Ledger& ledger, PortSpace& ports,
                           PhysicalMemory& memory, PciSpace& pci)
    : Driver(devices, kName), ledger_(ledger), ports_(ports), memory_(memory), pci_(pci) {
  AnswerRecord(0x220004, kMapSize, &KernelDriver::Map);
  AnswerRecord(0x220008, kPciDwordSize, &KernelDriver::ReadPciDword);
  AnswerRecord(0x22000C, kValueSize, &KernelDriver::ReadPort);
  AnswerRecord(0x220010, kValueSize, &KernelDriver::WritePort);
  AnswerRecord(0x22001C, kMapSize, &KernelDriver::Unmap);
  AnswerRecord(0x22002C, kPciSpaceSize, &KernelDriver::ReadPciSpace);
  AnswerRecord(0x220030, kPciSpaceSize, &KernelDriver::WritePciSpace);
  AnswerRecord(0x22003C, kValueSize, &KernelDriver::ReadMemory);
  AnswerRecord(0x220040, kValueSize, &KernelDriver::WriteMemory);
  Answer(0xCDD0, [](Input input, Output output) {
    return input.size() == kPaeSize ? replyWith(output, input) : kBadRequest;
  });
}

// Every request is one record of a fixed size, which goes back with the answer in it.
void KernelDriver::AnswerRecord(DWORD code, size_t size,
                                bool (KernelDriver::*serve)(Bytes& record)) {
  Answer(code, [this, size, serve](Input input, Output output) {
    Bytes record(input.begin(), input.end());
    return record.size() == size && (this->*serve)(record) ? replyWith(output, record)
                                                           : kBadRequest;
  });
}

bool KernelDriver::ReadPort(Bytes& record) {
  if (!isAccessWidth(widthOf(record))) return false;
  put(record, kValue, ports_.Read(portOf(record), widthOf(record)));
  return true;
}

bool KernelDriver::WritePort(Bytes& record) {
  if (!isAccessWidth(widthOf(record))) return false;
  ports_.Write(portOf(record), get<uint32_t>(record, kValue), widthOf(record));
  return true;
}

bool KernelDriver::ReadMemory(Bytes& record) {
  if (!isAccessWidth(widthOf(record))) return false;
  putBytes(record, kValue, memory_.Read(addressOf(record), widthOf(record)));
  return true;
}

bool KernelDriver::WriteMemory(Bytes& record) {
  if (!isAccessWidth(widthOf(record))) return false;
  memory_.Write(addressOf(record), getBytes(record, kValue, widthOf(record)));
  return true;
}

bool KernelDriver::Map(Bytes& record) {
  Bytes bytes = memory_.Read(addressOf(record), get<uint64_t>(record, kMapLength));
  if (bytes.empty()) return false;
  const auto mapped = reinterpret_cast<uint64_t>(bytes.data());
  mappings_[mapped] = {ledger_.Open("mapping"), std::move(bytes)};
  put(record, kMapped, mapped);
  return true;
}

bool KernelDriver::Unmap(Bytes& record) {
  const auto mapping = mappings_.extract(get<uint64_t>(record, kMapped));
  return mapping && ledger_.Close(mapping.mapped().handle);
}

bool KernelDriver::ReadPciDword(Bytes& record) {
  putBytes(record, kPciDword, pci_.Read(functionOf(record), record[kRegister], sizeof(uint32_t)));
  return true;
}

bool KernelDriver::ReadPciSpace(Bytes& record) {
  const auto length = get<uint16_t>(record, kPciLength);
  putBytes(record, kPciData, pci_.Read(functionOf(record), record[kRegister], length));
  return true;
}

bool KernelDriver::WritePciSpace(Bytes& record) {
  const auto length = get<uint16_t>(record, kPciLength);
  pci_.Write(functionOf(record), record[kRegister], getBytes(record, kPciData, length));
  return true;
}

}  // namespace sim
