/*
 * Prints the reason to stderr and ends the process with a failure code.
 */
#include "sim/runaway.h"

#include <cstdio>
#include <cstdlib>

namespace sim {

void stopRunaway(const char* what) {
  std::fprintf(stderr, "The simulated machine gives up: %s\n", what);
  std::fflush(stderr);
  // Skips destructors and exit handlers.
  std::_Exit(EXIT_FAILURE);
}

}  // namespace sim
