#pragma once

#include <cstdint>
#include <optional>

// The processors that this process may run on, one bit each. Nothing here raises or reports a
// failure: where the system will not tell, the three "dvm" queries answer 1.

namespace comprobe {

void dvmSetTaskAffinity(uint64_t mask);
void dvmSetThreadAffinity(uint64_t mask);
uint64_t dvmGetTaskAffinity();

/// Every processor of the system.
uint64_t dvmGetCpuAvailMask();

/// The first processor that the process may run on, which need not be the one that it is on.
int dvmGetCurrentCPU();

/// Gives the process every processor again; leaves it alone when they are not known.
void restoreTaskAffinity();

// The system calls under these.

/// Both are 0 for a process that spans processor groups.
struct AffinityMasks {
  uint64_t process;
  uint64_t system;
};
std::optional<AffinityMasks> queryAffinityMasks();
void setProcessAffinityMask(uint64_t mask);
void setThreadAffinityMask(uint64_t mask);

}  // namespace comprobe
