// The time per structure must not grow with the size of the table.

#include <benchmark/benchmark.h>

#include "bench/serverdump.h"
#include "hardware/smbios/walk.h"

namespace comprobe {
namespace {

void SmbiosDecode(benchmark::State& state) {
  const sim::SmbiosTable table = bench::serverTableOf(state.range());
  const sim::Bytes bytes = table.bytes();
  SetSmbiosVersion(table.major, table.minor);

  for ([[maybe_unused]] auto iteration : state) {
    XmlObject root = XmlObject::Named("structure");
    WalkSmbiosTable(bytes, root);
    benchmark::DoNotOptimize(root.ToString());
  }
  state.SetItemsProcessed(state.iterations() * state.range());
}

BENCHMARK(SmbiosDecode)->Arg(100)->Arg(1'600);

}  // namespace
}  // namespace comprobe
