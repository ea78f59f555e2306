/*
 * Chooses what the tests run against: a simulated two-port machine attached to the library's
 * module, or the real ports, which are refused under Wine.
 */
#include "tools/console/testbed.h"

#include <windows.h>

#include <stdexcept>

#include "sim/windows/serialfaults.h"

namespace console {
namespace {

// Wine's ntdll exports this function and Windows' own does not, so finding it identifies Wine.
bool isWine() {
  return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

std::unique_ptr<sim::Machine> twoPortMachine(const std::string& faultName) {
  auto machine = std::make_unique<sim::Machine>();
  // Used again after the second Add, so Add must keep earlier references valid.
  sim::SerialPort& first = machine->serialPorts.Add(1, 0x3F8);
  machine->serialPorts.Add(2, 0x2F8).uart.plug = sim::Plug::Type2;

  if (!faultName.empty()) {
    const sim::SerialFault* fault = sim::findSerialFault(faultName);
    if (fault == nullptr) throw std::runtime_error("unknown fault " + faultName + "; try --help");
    fault->inject(*machine, first);
  }
  return machine;
}

}  // namespace

Testbed::Testbed(const Options& options) {
  if (options.offline) SetEnvironmentVariableA("VXDIAGS_CD", "1");
  // Tested before isWine, so simulation still works there; an empty name simulates without a
  // fault.
  if (options.simulate) {
    machine_ = twoPortMachine(*options.simulate);
    attachment_ = machine_->Attach(static_cast<HMODULE>(library_.module()));
  } else if (isWine()) {
    // Wine would open the host's own ports, and has no driver for their registers.
    throw std::runtime_error("Wine cannot test real ports; use --simulate");
  }
}

Testbed::~Testbed() = default;

void Testbed::PromptAnswered() {
  // Does nothing on real ports, where machine_ stays null.
  if (machine_) machine_->serialPorts.PlugIn();
}

}  // namespace console
