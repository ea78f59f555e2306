#pragma once

#include "common/windows/win32.h"

#include "sim/windows/machine.h"

namespace comprobe::test {

/// The machine that this test runs on. Every test gets a new one, with the test program attached,
/// so none can reach the host's hardware.
sim::Machine& machine();

/// Answers one Windows function of the test program in the machine's place, until it is destroyed.
template <typename Function>
sim::ImportRedirection redirect(const char* name, Function* function) {
  sim::FunctionTable functions;
  functions.Add(name, function);
  return {GetModuleHandleA(nullptr), functions};
}

}  // namespace comprobe::test
