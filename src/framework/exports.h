#pragma once

// The public header declares and describes the exports.
#include <comprobe/comprobe.h>

namespace comprobe {

/// Builds the empty stacks of `ExecuteXMLCommand` and `SetCallback`. A row of the load-time list.
void createReplyStacks();

}  // namespace comprobe
