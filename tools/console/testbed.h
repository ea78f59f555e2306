#pragma once

#include <memory>

#include "tools/console/library.h"
#include "tools/console/options.h"

namespace sim {
class ImportRedirection;
class Machine;
}  // namespace sim

namespace console {

/// The library, loaded on the machine that the options ask for: this one or the simulated one.
class Testbed {
 public:
  /// Raises `std::runtime_error` for an unknown fault, and for the real machine under Wine.
  explicit Testbed(const Options& options);
  ~Testbed();

  Library& library() { return library_; }
  bool isSimulated() const { return machine_ != nullptr; }

  /// The user has answered a prompt, and so has had the chance to put in a plug.
  void PromptAnswered();

 private:
  // In this order, so that the machine is still there when the library unloads.
  std::unique_ptr<sim::Machine> machine_;
  std::unique_ptr<sim::ImportRedirection> attachment_;
  Library library_;
};

}  // namespace console
