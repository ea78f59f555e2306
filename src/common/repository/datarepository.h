#pragma once

// `DataRepository` is in the public header, because a front end may derive from it.
#include <comprobe/comprobe.h>

namespace comprobe {

/// Builds the mutex of `DataRepository::Instance`. A row of the load-time list.
void createDataRepositoryMutex();

}  // namespace comprobe
