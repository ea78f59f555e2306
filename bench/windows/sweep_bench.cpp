// How long the DLL takes for a default sweep on a simulated port without wire delay, against the
// time that the same bytes spend on a real wire. The figure includes the simulation's own work.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "sim/windows/machine.h"
#include "tools/console/library.h"

namespace {

using Seconds = std::chrono::duration<double>;

constexpr size_t kRuns = 21;
constexpr double kBitsPerByte = 10;  // With the start bit and the stop bit.

Seconds timeOneRun(const console::Library& library, const std::string& test) {
  const auto start = std::chrono::steady_clock::now();
  const std::string reply = library.Execute("<runTest device='commPort0' test='" + test + "'/>");
  const Seconds elapsed = std::chrono::steady_clock::now() - start;
  if (reply.find("currentState=\"passed\"") == std::string::npos) throw std::runtime_error(reply);
  return elapsed;
}

void measure(const std::string& test) {
  sim::Machine machine;
  const sim::Uart& uart = machine.serialPorts.Add(1, 0x3F8).uart;
  std::unique_ptr<sim::ImportRedirection> attachment;  // It outlives the library.
  console::Library library;
  attachment = machine.Attach(static_cast<HMODULE>(library.module()));
  library.Start("en", "<initialize/>", [](const std::string&) { return std::string(); });
  library.Execute("<id/>");

  std::vector<Seconds> times(kRuns);
  std::ranges::generate(times, [&] { return timeOneRun(library, test); });
  std::ranges::sort(times);
  const double median = times[kRuns / 2].count();

  size_t bytes = 0;
  double wire = 0;
  for (const sim::Uart::Burst& burst : uart.sent()) {
    bytes += burst.bytes.size();
    wire += static_cast<double>(burst.bytes.size()) * kBitsPerByte / burst.baud / kRuns;
  }
  std::printf("%-14s %6zu %10.2f s %12.2f ms %10.3f %%\n", test.c_str(), bytes / kRuns, wire,
              median * 1000, median / wire * 100);
}

}  // namespace

int main() {
  SetEnvironmentVariableA("VXDIAGS_CD", "1");  // The internal test is not offered online.
  std::printf("%-14s %6s %12s %15s %12s\n", "Sweep", "Bytes", "On the wire", "Library, median",
              "Of the wire");
  try {
    measure("internalTest");
    measure("externalTest");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "sweep_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
