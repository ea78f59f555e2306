#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "sim/smbiostable.h"

namespace sim {

/// Who the server says it is: the base board's product text, and the machine id that this spells.
inline constexpr const char* kBoardProduct = "3207h";
inline constexpr uint16_t kMachineId = 0x3207;
inline constexpr const char* kProductName = "Example Server 200";

/// The SMBIOS table of a small rack server.
inline SmbiosTable serverSmbiosTable(std::string boardProduct = kBoardProduct) {
  constexpr const char* kMaker = "Example Systems";
  // clang-format off
  return {{
      SmbiosRecord(0, 0x18, 0x0000)  // BIOS
          .String(0x04, kMaker).String(0x05, "E20").Word(0x06, 0xF000).String(0x08, "03/15/2012")
          .Byte(0x09, 0x7F).Dword(0x0A, 0x7DC9DA80).Byte(0x12, 0x03).Byte(0x13, 0x07),
      SmbiosRecord(1, 0x1B, 0x0100)  // System
          .String(0x04, kMaker).String(0x05, kProductName).String(0x07, "EX00200001  ")
          .Qword(0x08, 0x7766554433221100).Qword(0x10, 0xFFEEDDCCBBAA9988).Byte(0x18, 0x06)
          .String(0x19, "200-A").String(0x1A, "Example Server"),
      SmbiosRecord(2, 0x0F, 0x0200)  // Base board
          .String(0x04, kMaker).String(0x05, std::move(boardProduct)).String(0x07, "BB00200001")
          .Byte(0x09, 0x09).Word(0x0B, 0x0300).Byte(0x0D, 0x0A),
      SmbiosRecord(3, 0x11, 0x0300)  // Chassis
          .String(0x04, kMaker).Byte(0x05, 0x17).String(0x07, "EX00200001"),
      SmbiosRecord(4, 0x28, 0x0400)  // Processor
          .String(0x04, "Proc 1").Data(0x05, {0x03, 0xB3}).String(0x07, "Example Silicon")
          .Qword(0x08, 0xBFEBFBFF000206D7).Byte(0x11, 0x8C).Word(0x12, 100).Word(0x14, 4800)
          .Word(0x16, 2400).Byte(0x18, 0x41).Word(0x1A, 0x0700).Dword(0x1C, 0xFFFFFFFF)
          .Data(0x23, {4, 4, 8}).Word(0x26, 0x0004),
      SmbiosRecord(7, 0x13, 0x0700)  // Cache
          .String(0x04, "L1 Cache").Word(0x05, 0x0180).Word(0x07, 128).Word(0x09, 128)
          .Word(0x0B, 0x0008).Word(0x0D, 0x0008).Data(0x10, {0x05, 0x04, 0x07}),
      SmbiosRecord(8, 0x09, 0x0800)  // Port connector
          .String(0x04, "J7").String(0x06, "Serial Port").Data(0x07, {0x08, 0x09}),
      SmbiosRecord(9, 0x11, 0x0900)  // Slot
          .String(0x04, "Slot 1").Data(0x05, {0xB5, 0x0B, 0x03, 0x04}).Word(0x09, 1)
          .Data(0x0F, {0x04, 0x00}),
      SmbiosRecord(16, 0x0F, 0x1000)  // Memory array
          .Data(0x04, {0x03, 0x03, 0x05}).Dword(0x07, 0x04000000).Word(0x0B, 0xFFFE).Word(0x0D, 1),
      SmbiosRecord(17, 0x22, 0x1100)  // Memory device
          .Word(0x04, 0x1000).Word(0x06, 0xFFFE).Word(0x08, 72).Word(0x0A, 64).Word(0x0C, 8192)
          .Byte(0x0E, 0x09).String(0x10, "DIMM 1").Byte(0x12, 0x18).Word(0x13, 0x2080)
          .Word(0x15, 1600).Byte(0x1B, 0x02).Word(0x20, 1333),
      SmbiosRecord(19, 0x0F, 0x1300)  // Mapped addresses
          .Dword(0x08, 0x007FFFFF).Word(0x0C, 0x1000).Byte(0x0E, 1),
      SmbiosRecord(32, 0x0B, 0x2000),  // Boot information
      SmbiosRecord(38, 0x12, 0x2600)  // IPMI device
          .Data(0x04, {0x01, 0x20, 0x20, 0xFF}).Qword(0x08, 0x0CA3),
      SmbiosRecord(127, 0x04, 0x7F00),  // End of table
  }};
  // clang-format on
}

}  // namespace sim
