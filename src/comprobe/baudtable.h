#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace comprobe {

struct BaudRow {
  const char* name;  ///< The attribute of a run command that switches the rate on or off.
  const char* caption;
  int32_t rate;
};

/// The rates that the loopback tests sweep, in their order.
inline constexpr auto BaudTable = std::to_array<BaudRow>({
    {"Baud600", "600 Baud", 600},
    {"Baud1200", "1200 Baud", 1200},
    {"Baud2400", "2400 Baud", 2400},
    {"Baud4800", "4800 Baud", 4800},
    {"Baud9600", "9600 Baud", 9600},
    {"Baud19200", "19200 Baud", 19200},
    {"Baud38400", "38400 Baud", 38400},
    {"Baud57600", "57600 Baud", 57600},
    {"Baud115200", "115200 Baud", 115200},
});

constexpr bool isInBaudTable(int32_t rate) {
  return std::ranges::find(BaudTable, rate, &BaudRow::rate) != BaudTable.end();
}

}  // namespace comprobe
