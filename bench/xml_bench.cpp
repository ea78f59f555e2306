// The time per element must not grow with the number of siblings.

#include <benchmark/benchmark.h>

#include "common/xml/xmlobject.h"

namespace comprobe {
namespace {

XmlObject makeTree(int64_t siblings) {
  XmlObject child("<structure name='port' caption='COM1'/>");
  child.AddProperty("base", "Base", "3F8");
  XmlObject root = XmlObject::Named("root");
  for (int64_t i = 0; i < siblings; ++i) root.AddChild(child);
  return root;
}

template <typename Work>
void measure(benchmark::State& state, Work work) {
  for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(work());
  state.SetItemsProcessed(state.iterations() * state.range());
}

void XmlAddChild(benchmark::State& state) {
  measure(state, [&] { return makeTree(state.range()); });
}

void XmlParse(benchmark::State& state) {
  const std::string text = makeTree(state.range()).ToString();
  measure(state, [&] { return XmlObject(text); });
}

void XmlQuery(benchmark::State& state) {
  const XmlObject tree = makeTree(state.range());
  measure(state, [&] { return tree.Select("structure[@#caption='com']", "$base='3f8'"); });
}

void XmlWrite(benchmark::State& state) {
  const XmlObject tree = makeTree(state.range());
  measure(state, [&] { return tree.ToString(); });
}

BENCHMARK(XmlAddChild)->Arg(1'000)->Arg(16'000);
BENCHMARK(XmlParse)->Arg(1'000)->Arg(16'000);
BENCHMARK(XmlQuery)->Arg(1'000)->Arg(16'000);
BENCHMARK(XmlWrite)->Arg(1'000)->Arg(16'000);

}  // namespace
}  // namespace comprobe
