#include "common/time/clock.h"

#include <ctime>

namespace comprobe {

static_assert(sizeof(std::time_t) == sizeof(int64_t));

int64_t currentTime() { return std::time(nullptr); }

}  // namespace comprobe
