// The time per event-log entry must not grow with the number of entries.

#include <benchmark/benchmark.h>

#include <vector>

#include "hardware/health/catalogue/catalogue.h"
#include "hardware/health/model/dataimpl.h"
#include "hardware/health/model/mapper.h"

namespace comprobe {
namespace {

// Entries of every record type in turn, each a request's worth of bytes.
void EventLogDecode(benchmark::State& state) {
  const QuillTypeLibrary types;
  const Catalogue catalogue = buildCatalogue(types);
  std::vector<const StructMetaData*> bodies;
  for (const auto& quillClass : catalogue.classes) {
    for (const QuillRecordType* type : quillClass->GetRecordTypes())
      bodies.push_back(type->GetBody());
  }
  std::vector<uint8_t> request(268);
  for (size_t i = 0; i < request.size(); ++i) request[i] = static_cast<uint8_t>(i * 7);

  for ([[maybe_unused]] auto iteration : state) {
    for (int64_t i = 0; i < state.range(); ++i) {
      const auto data = createStructData(*bodies[i % bodies.size()]);
      decodeStruct(request, *data);
      benchmark::DoNotOptimize(data.get());
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range());
}

BENCHMARK(EventLogDecode)->Arg(100)->Arg(1'600);

}  // namespace
}  // namespace comprobe
