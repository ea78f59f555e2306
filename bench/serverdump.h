#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "sim/smbiostable.h"

// The SMBIOS table of a large two-socket server, with a structure of every standard type, and the
// dump file that carries it: the 32-bit entry point at offset 0, and the table at the offset that
// the entry point names.

namespace bench {

using sim::SmbiosRecord;

/// Structures of each kind, as a server with two sockets, 64 memory slots and its probes has them.
struct ServerShape {
  int processors = 2;
  int cachesPerProcessor = 3;
  int memoryDevices = 64;
  int slots = 16;
  int ports = 32;
  int onboardDevices = 16;
  int voltageProbes = 24;
  int temperatureProbes = 64;
  int currentProbes = 16;
  int coolingDevices = 24;
  int managementComponents = 112;
  int thresholds = 64;
};

namespace detail {

inline std::string numbered(const std::string& text, int number) {
  return text + " " + std::to_string(number);
}

// Each type counts its own structures in the handle's low byte.
class Builder {
 public:
  SmbiosRecord& Add(uint8_t type, uint8_t length) {
    const auto handle = static_cast<uint16_t>(type << 8 | counts_[type]++);
    return table.records.emplace_back(type, length, handle);
  }

  sim::SmbiosTable table;

 private:
  uint8_t counts_[256] = {};
};

// clang-format off
inline void addPlatform(Builder& out) {
  constexpr const char* kMaker = "Example Systems";
  out.Add(0, 0x18).String(0x04, kMaker).String(0x05, "E20 v2.10").Word(0x06, 0xF000)
      .String(0x08, "03/15/2013").Byte(0x09, 0xFF).Qword(0x0A, 0x000000017DC9DA80)
      .Byte(0x12, 0x83).Byte(0x13, 0x0F).Byte(0x14, 2).Byte(0x15, 10).Byte(0x16, 1)
      .Byte(0x17, 4);
  out.Add(1, 0x1B).String(0x04, kMaker).String(0x05, "Example Server 400")
      .String(0x06, "Rev 2").String(0x07, "EX00400001  ").Qword(0x08, 0x7766554433221100)
      .Qword(0x10, 0xFFEEDDCCBBAA9988).Byte(0x18, 0x06).String(0x19, "400-B")
      .String(0x1A, "Example Server");
  out.Add(2, 0x0F).String(0x04, kMaker).String(0x05, "4107h").String(0x06, "A01")
      .String(0x07, "BB00400001").String(0x08, "Asset 4").Byte(0x09, 0x09)
      .String(0x0A, "Center").Word(0x0B, 0x0300).Byte(0x0D, 0x0A);
  out.Add(3, 0x15).String(0x04, kMaker).Byte(0x05, 0x17).String(0x06, "2")
      .String(0x07, "EX00400001").String(0x08, "Rack 12").Data(0x09, {3, 3, 3, 2})
      .Dword(0x0D, 0).Byte(0x11, 2).Byte(0x12, 2);
  out.Add(5, 0x14).Data(0x04, {0x03, 0x05, 0x03, 0x03, 0x0B}).Word(0x09, 0x0004)
      .Word(0x0B, 0x0048).Byte(0x0D, 0x02).Byte(0x0E, 2).Word(0x0F, 0x0600).Word(0x11, 0x0601)
      .Byte(0x13, 0x0A);
  out.Add(6, 0x0C).String(0x04, "Bank 0").Byte(0x05, 0x01).Byte(0x06, 60).Word(0x07, 0x0100)
      .Byte(0x09, 0x0A).Byte(0x0A, 0x0A).Byte(0x0B, 0);
  out.Add(11, 0x05).String(0x04, "Product ID: 400-B").String("Build 1327");
  out.Add(12, 0x05).String(0x04, "Close J4 to clear the password").String("Jumper J9: console");
  out.Add(13, 0x16).Byte(0x04, 3).Byte(0x05, 1).Byte(0x15, 1).String("en|US|iso8859-1")
      .String("fr|FR|iso8859-1").String("ja|JP|unicode");
  out.Add(15, 0x1B).Word(0x04, 0x1000).Word(0x06, 0x0000).Word(0x08, 0x0010).Byte(0x0A, 0x03)
      .Byte(0x0B, 0x01).Dword(0x0C, 0x0000E000).Dword(0x10, 0).Byte(0x14, 1).Byte(0x15, 2)
      .Byte(0x16, 2).Data(0x17, {0x01, 0x00, 0x02, 0x00});
  out.Add(21, 0x07).Byte(0x04, 0x03).Byte(0x05, 0x04).Byte(0x06, 2);
  out.Add(22, 0x1A).String(0x04, "Rear").String(0x05, kMaker).String(0x06, "01/01/2013")
      .String(0x07, "B0001").String(0x08, "CR2032").Byte(0x09, 0x02).Word(0x0A, 22)
      .Word(0x0C, 3000).String(0x0E, "1.0").Byte(0x0F, 0).Word(0x10, 0x1234)
      .Word(0x12, 0x4221).String(0x14, "Lithium").Byte(0x15, 1).Dword(0x16, 0);
  out.Add(23, 0x0D).Byte(0x04, 0x3F).Word(0x05, 2).Word(0x07, 3).Word(0x09, 10)
      .Word(0x0B, 0xFFFF);
  out.Add(24, 0x05).Byte(0x04, 0x5A);
  out.Add(25, 0x09).Data(0x04, {0x12, 0x31, 0x23, 0x59, 0x00});
  out.Add(30, 0x06).String(0x04, kMaker).Byte(0x05, 0x03);
  out.Add(31, 0x1C).Byte(0x06, 0x00).Dword(0x08, 0x000F0000).Dword(0x0C, 0x000F8000);
  out.Add(32, 0x0B).Byte(0x0A, 0x00);
  out.Add(38, 0x12).Data(0x04, {0x01, 0x20, 0x20, 0xFF}).Qword(0x08, 0x0CA3).Byte(0x10, 0x09)
      .Byte(0x11, 0);
  out.Add(42, 0x06).Byte(0x04, 0x40).Byte(0x05, 0);
  for (int i = 0; i < 2; ++i) {
    out.Add(14, 0x08).String(0x04, numbered("Group", i + 1)).Byte(0x05, 4)
        .Word(0x06, static_cast<uint16_t>(0x0400 + i));
    out.Add(39, 0x16).Byte(0x04, 1).String(0x05, numbered("PSU", i + 1))
        .String(0x06, "Power Supply").String(0x07, kMaker).String(0x08, numbered("PS0000", i))
        .String(0x09, "Asset").String(0x0A, "PS-750").String(0x0B, "B1").Word(0x0C, 750)
        .Word(0x0E, 0x11A2).Word(0x10, 0x1A00).Word(0x12, 0x1B00).Word(0x14, 0xFFFF);
  }
  for (int i = 0; i < 4; ++i) {
    out.Add(40, 0x0B).Byte(0x04, 1).Byte(0x05, 6).Word(0x06, static_cast<uint16_t>(0x0900 + i))
        .Byte(0x08, 0x05).String(0x09, numbered("Riser", i)).Byte(0x0A, 1);
    out.Add(10, 0x06).Byte(0x04, static_cast<uint8_t>(0x80 | (3 + i))).String(0x05,
        numbered("Onboard device", i));
  }
}

inline void addProcessors(Builder& out, const ServerShape& shape) {
  for (int socket = 0; socket < shape.processors; ++socket) {
    const auto cache = static_cast<uint16_t>(0x0700 + socket * shape.cachesPerProcessor);
    out.Add(4, 0x28).String(0x04, numbered("CPU", socket + 1)).Data(0x05, {0x03, 0xB3})
        .String(0x07, "Example Silicon").Qword(0x08, 0xBFEBFBFF000306F2)
        .String(0x10, "Example Processor E5").Byte(0x11, 0x8C).Word(0x12, 100)
        .Word(0x14, 4000).Word(0x16, 2600).Byte(0x18, 0x41).Byte(0x19, 0x2B)
        .Word(0x1A, cache).Word(0x1C, static_cast<uint16_t>(cache + 1))
        .Word(0x1E, static_cast<uint16_t>(cache + 2)).String(0x20, "Not Specified")
        .String(0x21, numbered("Asset CPU", socket)).String(0x22, "CPU-2650")
        .Data(0x23, {12, 12, 24}).Word(0x26, 0x00EC);
    for (int level = 0; level < shape.cachesPerProcessor; ++level) {
      // In kilobytes, which bit 15 leaves clear.
      const auto size = static_cast<uint16_t>(level == 0 ? 768 : level == 1 ? 3072 : 30720);
      out.Add(7, 0x13).String(0x04, numbered("L" + std::to_string(level + 1), socket + 1))
          .Word(0x05, static_cast<uint16_t>(0x0180 | level)).Word(0x07, size).Word(0x09, size)
          .Word(0x0B, 0x0002).Word(0x0D, 0x0002).Byte(0x0F, 0)
          .Data(0x10, {0x05, static_cast<uint8_t>(level == 0 ? 0x04 : 0x05), 0x08});
    }
  }
}

inline void addMemory(Builder& out, const ServerShape& shape) {
  for (int array = 0; array < shape.processors; ++array) {
    out.Add(16, 0x0F).Data(0x04, {0x03, 0x03, 0x06}).Dword(0x07, 0x40000000)
        .Word(0x0B, 0xFFFE)
        .Word(0x0D, static_cast<uint16_t>(shape.memoryDevices / shape.processors));
    out.Add(19, 0x0F).Dword(0x04, static_cast<uint32_t>(array) << 26)
        .Dword(0x08, (static_cast<uint32_t>(array + 1) << 26) - 1)
        .Word(0x0C, static_cast<uint16_t>(0x1000 + array)).Byte(0x0E, 8);
    out.Add(33, 0x1F).Data(0x04, {0x03, 0x02, 0x03}).Dword(0x07, 0).Qword(0x0B, 0)
        .Qword(0x13, 0).Dword(0x1B, 0);
    for (int channel = 0; channel < 4; ++channel) {
      out.Add(37, 0x0A).Byte(0x04, 0x03).Byte(0x05, 10).Byte(0x06, 1).Byte(0x07, 5)
          .Word(0x08, static_cast<uint16_t>(0x1100 + array * 4 + channel));
    }
  }
  const int perArray = shape.memoryDevices / shape.processors;
  for (int i = 0; i < shape.memoryDevices; ++i) {
    const auto handle = static_cast<uint16_t>(0x1100 + i);
    const bool populated = i % 4 < 2;
    out.Add(17, 0x28).Word(0x04, static_cast<uint16_t>(0x1000 + i / perArray))
        .Word(0x06, static_cast<uint16_t>(0x1200 + i)).Word(0x08, 72).Word(0x0A, 64)
        .Word(0x0C, populated ? 8192 : 0).Byte(0x0E, 0x09).Byte(0x0F, 0)
        .String(0x10, numbered("DIMM", i + 1)).String(0x11, numbered("Node", i / perArray))
        .Byte(0x12, 0x18).Word(0x13, 0x2080).Word(0x15, 1600)
        .String(0x17, populated ? "Example Memory" : "NO DIMM")
        .String(0x18, populated ? "SN" + std::to_string(40000 + i) : "NO DIMM")
        .String(0x19, numbered("Asset", i)).String(0x1A, populated ? "EM8G1600R" : "NO DIMM")
        .Byte(0x1B, 0x02).Dword(0x1C, 0).Word(0x20, 1333).Word(0x22, 1350).Word(0x24, 1350)
        .Word(0x26, 1350);
    out.Add(18, 0x17).Data(0x04, {0x03, 0x02, 0x03}).Dword(0x07, 0).Dword(0x0B, 0x80000000)
        .Dword(0x0F, 0x80000000).Dword(0x13, 0x80000000);
    out.Add(20, 0x13).Dword(0x04, static_cast<uint32_t>(i) << 23)
        .Dword(0x08, (static_cast<uint32_t>(i + 1) << 23) - 1).Word(0x0C, handle)
        .Word(0x0E, static_cast<uint16_t>(0x1300 + i / perArray)).Data(0x10, {1, 1, 2});
  }
}

inline void addSlotsAndPorts(Builder& out, const ServerShape& shape) {
  for (int i = 0; i < shape.slots; ++i) {
    out.Add(9, 0x11).String(0x04, numbered("PCIe Slot", i + 1))
        .Data(0x05, {0xB6, 0x0D, static_cast<uint8_t>(i % 3 == 0 ? 3 : 4), 0x04})
        .Word(0x09, static_cast<uint16_t>(i + 1)).Data(0x0B, {0x04, 0x01}).Word(0x0D, 0)
        .Data(0x0F, {static_cast<uint8_t>(0x10 + i), 0x00});
  }
  for (int i = 0; i < shape.ports; ++i) {
    static constexpr uint8_t kKinds[][2] = {{0x08, 0x09}, {0x12, 0x10}, {0x0B, 0x1F}, {0x22, 0x20}};
    const uint8_t* kind = kKinds[i % 4];
    out.Add(8, 0x09).String(0x04, numbered("J", 10 + i)).Byte(0x05, kind[0])
        .String(0x06, numbered("Rear connector", i)).Byte(0x07, kind[0]).Byte(0x08, kind[1]);
  }
  for (int i = 0; i < shape.onboardDevices; ++i) {
    out.Add(41, 0x0B).String(0x04, numbered("Embedded device", i + 1))
        .Byte(0x05, static_cast<uint8_t>(0x80 | (i % 10 + 1))).Byte(0x06, static_cast<uint8_t>(i))
        .Word(0x07, 0).Byte(0x09, static_cast<uint8_t>(i + 1)).Byte(0x0A, 0);
  }
}

// A probe reads in thousandths of a volt, tenths of a degree or thousandths of an ampere.
inline void addProbe(Builder& out, uint8_t type, const std::string& description, uint8_t location,
                     uint16_t low, uint16_t high) {
  out.Add(type, 0x16).String(0x04, description)
      .Byte(0x05, static_cast<uint8_t>(0x60 | location)).Word(0x06, high).Word(0x08, low)
      .Word(0x0A, 5).Word(0x0C, 10).Word(0x0E, 20).Dword(0x10, 0)
      .Word(0x14, static_cast<uint16_t>((low + high) / 2));
}

inline void addHealth(Builder& out, const ServerShape& shape) {
  for (int i = 0; i < shape.voltageProbes; ++i) {
    addProbe(out, 26, numbered("Voltage", i), static_cast<uint8_t>(i % 11 + 1), 1100, 12600);
  }
  for (int i = 0; i < shape.temperatureProbes; ++i) {
    addProbe(out, 28, numbered("Temperature", i), static_cast<uint8_t>(i % 11 + 1), 0, 1000);
  }
  for (int i = 0; i < shape.currentProbes; ++i) {
    addProbe(out, 29, numbered("Current", i), static_cast<uint8_t>(i % 11 + 1), 0, 60000);
  }
  for (int i = 0; i < shape.coolingDevices; ++i) {
    out.Add(27, 0x0F).Word(0x04, static_cast<uint16_t>(0x1C00 + i % shape.temperatureProbes))
        .Byte(0x06, 0x67).Byte(0x07, static_cast<uint8_t>(i / 4)).Dword(0x08, 0)
        .Word(0x0C, 9000).String(0x0E, numbered("Fan", i + 1));
  }
  const int devices = 8;
  for (int i = 0; i < devices; ++i) {
    out.Add(34, 0x0B).String(0x04, numbered("Sensor chip", i)).Byte(0x05, 0x0B)
        .Dword(0x06, static_cast<uint32_t>(0x2C + 2 * i)).Byte(0x0A, 0x05);
  }
  const int probes = shape.voltageProbes + shape.temperatureProbes + shape.currentProbes;
  for (int i = 0; i < shape.managementComponents; ++i) {
    const int probe = i % probes;
    const int type = probe < shape.voltageProbes ? 26
                     : probe < shape.voltageProbes + shape.temperatureProbes ? 28 : 29;
    out.Add(35, 0x0B).String(0x04, numbered("Component", i))
        .Word(0x05, static_cast<uint16_t>(0x2200 + i % devices))
        .Word(0x07, static_cast<uint16_t>(type << 8 | i % 16))
        .Word(0x09, static_cast<uint16_t>(0x2400 + i % shape.thresholds));
  }
  for (int i = 0; i < shape.thresholds; ++i) {
    out.Add(36, 0x10).Word(0x04, 10).Word(0x06, 900).Word(0x08, 5).Word(0x0A, 950)
        .Word(0x0C, 0).Word(0x0E, 1000);
  }
}
// clang-format on

}  // namespace detail

/// At least 600 structures: processors, caches, memory, slots, ports and probes in a server's
/// proportions, then an inactive structure and the end of the table.
inline sim::SmbiosTable twoSocketServerTable(const ServerShape& shape = {}) {
  detail::Builder out;
  detail::addPlatform(out);
  detail::addProcessors(out, shape);
  detail::addMemory(out, shape);
  detail::addSlotsAndPorts(out, shape);
  detail::addHealth(out, shape);
  out.Add(126, 0x04);
  out.Add(127, 0x04);
  return out.table;
}

/// A dump file of `table`: its 32-bit entry point, and the table behind it at offset 0x20. The
/// table must be shorter than 64 KiB.
inline sim::Bytes dumpFileOf(const sim::SmbiosTable& table) {
  constexpr uint32_t kTableOffset = 0x20;
  const sim::Bytes structures = table.bytes();
  if (structures.size() > UINT16_MAX) throw std::length_error("too long for a 32-bit entry point");

  sim::Bytes file = sim::entryPointOf(table, kTableOffset);
  file.resize(kTableOffset);
  file.insert(file.end(), structures.begin(), structures.end());
  return file;
}

}  // namespace bench
