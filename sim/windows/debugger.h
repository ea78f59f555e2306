#pragma once

#include <mutex>
#include <string>

#include "sim/windows/imports.h"

namespace sim {

/// Keeps what is written to the debugger output.
class Debugger {
 public:
  explicit Debugger(FunctionTable& imports);

  std::string output() const;

 private:
  void OutputDebugStringA(const char* text);

  mutable std::mutex mutex_;
  std::string output_;
};

}  // namespace sim
