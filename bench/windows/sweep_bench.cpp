// How long the DLL takes for a default sweep on a simulated port, against the time that the same
// bytes spend on a real wire, and how many driver requests it makes for each byte sent. The figure
// includes the simulation's own work.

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
constexpr uint32_t kPollsOnASlowWire = 8;

Seconds timeOneRun(const console::Library& library, const std::string& test) {
  const auto start = std::chrono::steady_clock::now();
  const std::string reply = library.Execute("<runTest device='commPort0' test='" + test + "'/>");
  const Seconds elapsed = std::chrono::steady_clock::now() - start;
  if (reply.find("currentState=\"passed\"") == std::string::npos) throw std::runtime_error(reply);
  return elapsed;
}

// With `pollsPerByte`, each byte is still on its way for that many reads of the line status, as on
// a wire that takes its time.
void measure(const std::string& test, uint32_t pollsPerByte) {
  sim::Machine machine;
  sim::Uart& uart = machine.serialPorts.Add(1, 0x3F8).uart;
  uart.pollsPerByte = pollsPerByte;
  std::unique_ptr<sim::ImportRedirection> attachment;  // It outlives the library.
  console::Library library;
  attachment = machine.Attach(static_cast<HMODULE>(library.module()));
  library.Start("en", "<initialize/>", [](const std::string&) { return std::string(); });
  library.Execute("<id/>");
  uart.ForgetSent();
  const size_t requestsBefore = machine.devices.requests;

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
  const auto requests = static_cast<double>(machine.devices.requests - requestsBefore);
  std::printf("%-14s %6u %6zu %10.2f s %12.2f ms %10.3f %% %12.1f\n", test.c_str(), pollsPerByte,
              bytes / kRuns, wire, median * 1000, median / wire * 100,
              requests / static_cast<double>(bytes));
}

}  // namespace

int main() {
  SetEnvironmentVariableA("VXDIAGS_CD", "1");  // The internal test is not offered online.
  std::printf("%-14s %6s %6s %12s %15s %12s %12s\n", "Sweep", "Polls", "Bytes", "On the wire",
              "Library, median", "Of the wire", "Calls a byte");
  try {
    for (const uint32_t pollsPerByte : {0U, kPollsOnASlowWire}) {
      measure("internalTest", pollsPerByte);
      measure("externalTest", pollsPerByte);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "sweep_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
