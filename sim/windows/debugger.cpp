#include "sim/windows/debugger.h"

namespace sim {

Debugger::Debugger(FunctionTable& imports) {
  imports.Add<&Debugger::OutputDebugStringA>("OutputDebugStringA", this);
}

std::string Debugger::output() const {
  const std::scoped_lock lock(mutex_);
  return output_;
}

void Debugger::OutputDebugStringA(const char* text) {
  const std::scoped_lock lock(mutex_);
  output_ += text;
}

}  // namespace sim
