// The time per element must not grow with the number of siblings, nor with the depth of a tree.

#include <benchmark/benchmark.h>

#include "bench/trees.h"

namespace comprobe {
namespace {

using bench::siblingTree;

// Times building, parsing, querying and writing a tree, each at two sizes. The items counted per
// iteration equal the benchmark's argument, so equal item rates at both sizes mean linear time.
// The destruction of each result is timed too.
template <typename Work>
void measure(benchmark::State& state, Work work) {
  for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(work());
  state.SetItemsProcessed(state.iterations() * state.range());
}

void XmlAddChild(benchmark::State& state) {
  measure(state, [&] { return siblingTree(state.range()); });
}

void XmlParse(benchmark::State& state) {
  const std::string text = siblingTree(state.range()).ToString();
  measure(state, [&] { return XmlObject(text); });
}

void XmlParseDepth(benchmark::State& state) {
  // For 256 levels the text holds 255 nested elements and the root, so the argument is also the
  // element count.
  const std::string text = bench::chainsText(static_cast<int>(state.range()));
  measure(state, [&] { return XmlObject(text); });
}

void XmlQuery(benchmark::State& state) {
  const XmlObject tree = siblingTree(state.range());
  // Siblings hold COM1 and 3F8; the filters give lower case, and only the caption's start.
  measure(state, [&] { return tree.Select("structure[@#caption='com']", "$base='3f8'"); });
}

void XmlWrite(benchmark::State& state) {
  const XmlObject tree = siblingTree(state.range());
  measure(state, [&] { return tree.ToString(); });
}

BENCHMARK(XmlAddChild)->Arg(1'000)->Arg(16'000);
BENCHMARK(XmlParse)->Arg(1'000)->Arg(16'000);
BENCHMARK(XmlParseDepth)->Arg(16)->Arg(256);
BENCHMARK(XmlQuery)->Arg(1'000)->Arg(16'000);
BENCHMARK(XmlWrite)->Arg(1'000)->Arg(16'000);

}  // namespace
}  // namespace comprobe
