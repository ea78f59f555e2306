/*
 * Seeds the state file fuzzer with two whole graphs and one file for each registered class, which
 * covers classes the graphs leave out; class names and the ways a pointer may begin become
 * dictionary words.
 */
#include "common/persistence/classregistry.h"
#include "tests/fuzz/seeds.h"
#include "tests/fuzz/statefiles.h"
#include "tests/support/statefile.h"

namespace comprobe::test {

void writeSeeds(Seeds& seeds) {
  seeds.Add(savedComponent());
  seeds.Add(savedTree());
  for (const std::string_view name : registeredClassNames()) {
    const std::unique_ptr<Persistent> object = PersistentClassRegistry::Find(name)();
    seeds.Add(saved(*object));
    seeds.Word(statefile::text(std::string(name)));
  }
  for (const std::string& start : {statefile::created(0, ""), statefile::byValue(0),
                                   statefile::earlier(1), statefile::kNull}) {
    seeds.Word(start);
  }
}

}  // namespace comprobe::test
