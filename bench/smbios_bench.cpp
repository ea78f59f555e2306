// The time per structure must not grow with the size of the table.

#include <benchmark/benchmark.h>

#include "hardware/smbios/walk.h"
#include "sim/servertable.h"

namespace comprobe {
namespace {

// The server's structures, over and over.
sim::SmbiosTable makeTable(size_t structures) {
  const sim::SmbiosTable server = sim::serverSmbiosTable();
  sim::SmbiosTable table;
  for (size_t i = 0; i < structures; ++i) {
    table.records.push_back(server.records[i % server.records.size()]);
  }
  return table;
}

void SmbiosDecode(benchmark::State& state) {
  const sim::SmbiosTable table = makeTable(state.range());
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
