// The input is a state file. The component is restored from it, used, copied and saved again.

#include <stdexcept>

#include "common/files/files.h"
#include "common/persistence/archive.h"
#include "framework/testcomponent.h"
#include "tests/fuzz/fuzzer.h"
#include "tests/fuzz/statefiles.h"

namespace comprobe::test {
namespace {

void use(TestComponent& component) {
  for (const char* test : {"registerTest", "internalTest", "externalTest"}) {
    component.ExecuteCommand(std::string("<runTest device='commPort0' test='") + test + "'/>");
  }
  component.ExecuteCommand("<runDiagnosis device='commPort1'/>");
}

}  // namespace

void fuzz(ByteView input) {
  require(writeWholeFile(kStateFile, input.Chars()), "the current directory is writable");
  std::unique_ptr<Persistent> root;
  try {
    root = iptstream(kStateFile).ReadRoot<Persistent>();
  } catch (const std::runtime_error&) {
    return;
  }
  if (auto* component = dynamic_cast<TestComponent*>(root.get())) use(*component);
  saved(*root);
  root = root->Clone();
  saved(*root);
}

}  // namespace comprobe::test

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t capacity);

// Chance would never spell a whole graph, so an input that is too short for one becomes one.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t capacity,
                                          unsigned seed) {
  constexpr size_t kShortestGraph = 16;
  if (size >= kShortestGraph) return LLVMFuzzerMutate(data, size, capacity);
  const std::string graph =
      seed % 2 == 0 ? comprobe::test::savedComponent() : comprobe::test::savedTree();
  return comprobe::ByteView::OfText(graph).CopyTo({data, capacity});
}
