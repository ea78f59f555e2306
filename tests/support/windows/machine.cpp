#include "tests/support/windows/machine.h"

#include <memory>

#include "tests/support/platform.h"

namespace comprobe::test {
namespace {

std::unique_ptr<sim::Machine> currentMachine;
std::unique_ptr<sim::ImportRedirection> attachment;

}  // namespace

sim::Machine& machine() { return *currentMachine; }

void startPlatform() {
  currentMachine = std::make_unique<sim::Machine>();
  attachment = currentMachine->Attach(GetModuleHandleA(nullptr));
}

void stopPlatform() {
  attachment.reset();
  currentMachine.reset();
}

void advanceClock(uint64_t milliseconds) { machine().clock.Advance(milliseconds); }

uint64_t sleptMilliseconds() { return machine().clock.slept(); }

void setEnvironmentVariable(const char* name, const char* value) {
  SetEnvironmentVariableA(name, value);
}

std::string debuggerOutput() { return machine().debugger.output(); }

}  // namespace comprobe::test
