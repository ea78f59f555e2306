#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace console {

struct Options {
  /// Raises `std::runtime_error` for an argument that is not understood.
  static Options Parse(std::span<char*> arguments);

  bool help = false;
  bool offline = false;
  bool quick = false;
  bool debug = false;
  std::string language = "en";

  /// Set for the simulated machine: the name of its fault, or empty for a healthy one.
  std::optional<std::string> simulate;
  std::vector<std::string> commands;
};

void printHelp();

}  // namespace console
