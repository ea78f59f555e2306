#include "sim/windows/machine.h"

namespace sim {

Machine::~Machine() { devices.CloseAll(); }

std::unique_ptr<ImportRedirection> Machine::Attach(HMODULE module) const {
  return std::make_unique<ImportRedirection>(module, imports_);
}

}  // namespace sim
