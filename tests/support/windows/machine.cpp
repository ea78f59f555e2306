#include "tests/support/windows/machine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/windows/handle.h"
#include "tests/support/files.h"
#include "tests/support/platform.h"

namespace comprobe::test {
namespace {

std::unique_ptr<sim::Machine> currentMachine;
std::unique_ptr<sim::ImportRedirection> attachment;
std::vector<Handle> pipeInstances;

// Each open of a pipe takes one instance of it, which is not free again until its server
// disconnects; no test opens its path more often than this.
constexpr size_t kPipeInstances = 4;

}  // namespace

sim::Machine& machine() { return *currentMachine; }

void startPlatform() {
  currentMachine = std::make_unique<sim::Machine>();
  attachment = currentMachine->Attach(GetModuleHandleA(nullptr));
}

void stopPlatform() {
  attachment.reset();
  currentMachine.reset();
  pipeInstances.clear();
}

void advanceClock(uint64_t milliseconds) { machine().clock.Advance(milliseconds); }

uint64_t sleptMilliseconds() { return machine().clock.slept(); }

void setEnvironmentVariable(const char* name, const char* value) {
  SetEnvironmentVariableA(name, value);
}

std::string unseekablePath() {
  const std::string path = R"(\\.\pipe\comprobe-test-)" + std::to_string(GetCurrentProcessId());
  while (pipeInstances.size() < kPipeInstances) {
    pipeInstances.push_back(adoptFileHandle(CreateNamedPipeA(
        path.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, kPipeInstances, 0, 0, 0, nullptr)));
  }
  return path;
}

File shortFile() {
  // Read as text, a line end of two bytes comes as one.
  constexpr std::string_view kText = "12345678\r\n";
  static_assert(kText.size() == kShortFileSize);
  writeFile("short.txt", kText);
  return openFile("short.txt", "r");
}

// Wine gives the host's root as drive Z:.
std::string shortPath() { return expectShort(R"(Z:\sys\devices\system\cpu\online)"); }

std::string debuggerOutput() { return machine().debugger.output(); }

}  // namespace comprobe::test
