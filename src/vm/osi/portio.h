#pragma once

#include <cstdint>
#include <span>

#include "common/bytes/byteview.h"

namespace comprobe {

// I/O ports: through the kernel driver, or without it through the health driver. A read that fails
// gives 0, and a write that fails is only traced. On the kernel driver's road, the real-time
// clock's ports 70h and 71h raise `KorError`.

enum class PortWidth : uint8_t { Byte = 1, Word = 2, Dword = 4 };

uint32_t IoportIn(uint32_t port, PortWidth width);
void IoportOut(uint32_t port, PortWidth width, uint32_t value);

/// These answer all 32 bits as the driver gave them.
uint32_t IoportInBYTE(uint32_t port);
uint32_t IoportInWORD(uint32_t port);
uint32_t IoportInDWORD(uint32_t port);

/// These cut `value` to their width.
void IoportOutBYTE(uint32_t port, uint32_t value);
void IoportOutWORD(uint32_t port, uint32_t value);
void IoportOutDWORD(uint32_t port, uint32_t value);

// Physical memory.

/// Fills `destination` and answers its size, or 0 on failure. The health driver serves a range
/// below 4 GB; the kernel driver serves the others, and all when the health driver does not open.
uint64_t dvmReadPhysicalMemory(std::span<uint8_t> destination, uint64_t address);

/// One value of 1, 2 or 4 bytes through the kernel driver. False for any other size and without
/// the driver; a request that fails raises `KorError`.
bool dvmGetPhysicalByte(uint64_t address, std::span<uint8_t> destination);
bool dvmSetPhysicalByte(uint64_t address, ByteView source);

/// The same by type. A read gives 0 without the driver.
uint8_t dvmReadPhysicalBYTE(uint64_t address);
uint16_t dvmReadPhysicalWORD(uint64_t address);
uint32_t dvmReadPhysicalDWORD(uint64_t address);
bool dvmWritePhysicalBYTE(uint64_t address, uint8_t value);
bool dvmWritePhysicalWORD(uint64_t address, uint16_t value);
bool dvmWritePhysicalDWORD(uint64_t address, uint32_t value);

/// A memory-mapped register at `base` + `offset` modulo 2^32. Failures are handled as a port's.
uint8_t dvmReadPhysicalByteAt(uint32_t base, uint32_t offset);
void dvmWritePhysicalByteAt(uint32_t base, uint32_t offset, uint8_t value);

}  // namespace comprobe
