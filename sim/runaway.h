#pragma once

namespace sim {

/// Ends the test program at once, with `what` on its error output. A model calls it when the
/// program under test keeps asking for something that will never come: the test would otherwise
/// hang until its time-out, and say nothing of why.
[[noreturn]] void stopRunaway(const char* what);

}  // namespace sim
