#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace comprobe::host {

/// What the stand-ins keep in place of a system: a clock that sleeps for free, and a debugger.
struct System {
  std::atomic<uint64_t> now = 0;
  std::atomic<uint64_t> slept = 0;
  std::mutex debuggerMutex;
  std::string debuggerOutput;
};

System& system();

}  // namespace comprobe::host
