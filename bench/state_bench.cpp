// The time per element of a state file must not grow with the size of the tree that it holds.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/trees.h"
#include "common/persistence/classregistry.h"
#include "common/persistence/iptstream.h"
#include "common/persistence/optstream.h"

namespace comprobe {
namespace {

// Times writing a tree of siblings to a file in the current directory and reading it back. Each
// benchmark makes one StateFile, which registers both classes before any stream is opened, and
// removes the file when it goes out of scope.
class StateFile {
 public:
  explicit StateFile(int64_t siblings) : tree_(bench::siblingTree(siblings)) {
    registerClass<XmlAttribute>();
    registerClass<XmlObject>();
  }
  StateFile(const StateFile&) = delete;
  StateFile& operator=(const StateFile&) = delete;
  ~StateFile() { std::remove(kPath); }

  void Save() { optstream(kPath).WritePointer(&tree_); }
  std::unique_ptr<XmlObject> Restore() const { return iptstream(kPath).ReadRoot<XmlObject>(); }

 private:
  // Both benchmarks use this one path, so two StateFile objects must not be alive at once: the
  // first to go would delete the other's file.
  static constexpr const char* kPath = "state_bench.bin";
  XmlObject tree_;
};

void StateSave(benchmark::State& state) {
  StateFile file(state.range());
  for ([[maybe_unused]] auto iteration : state) file.Save();
  state.SetItemsProcessed(state.iterations() * state.range());
}

void StateRestore(benchmark::State& state) {
  StateFile file(state.range());
  // Restore needs a file, and this single save stays outside the timed loop.
  file.Save();
  for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(file.Restore());
  state.SetItemsProcessed(state.iterations() * state.range());
}

BENCHMARK(StateSave)->Arg(1'000)->Arg(16'000);
BENCHMARK(StateRestore)->Arg(1'000)->Arg(16'000);

}  // namespace
}  // namespace comprobe
