#include "vm/osi/affinity.h"

#include <bit>

#include "common/debug/debuglog.h"
#include "common/threads/threadmanager.h"

namespace comprobe {
namespace {

constexpr int kUnknown = 1;

// The pseudo handles by which Windows knows the caller.
constexpr uint32_t kCurrentProcess = 0xFFFFFFFF;
constexpr uint32_t kCurrentThread = 0xFFFFFFFE;

uint32_t lowHalf(uint64_t mask) { return static_cast<uint32_t>(mask); }

std::optional<uint64_t> availableProcessors() {
  const std::optional<AffinityMasks> masks = queryAffinityMasks();
  if (!masks) return std::nullopt;
  debugPrintf("dvmGetCpuAvailMask current process %X thread ID %X value %X\n", kCurrentProcess,
              currentThreadId(), lowHalf(masks->system));
  return masks->system;
}

}  // namespace

void dvmSetTaskAffinity(uint64_t mask) {
  setProcessAffinityMask(mask);
  debugPrintf("dvmSetTaskAffinity current process %X thread ID %X value %X\n", kCurrentProcess,
              currentThreadId(), lowHalf(mask));
}

void dvmSetThreadAffinity(uint64_t mask) {
  setThreadAffinityMask(mask);
  debugPrintf("dvmSetThreadAffinity current thread %X thread ID %X value %X\n", kCurrentThread,
              currentThreadId(), lowHalf(mask));
}

uint64_t dvmGetTaskAffinity() {
  const std::optional<AffinityMasks> masks = queryAffinityMasks();
  if (!masks) return kUnknown;
  debugPrintf("dvmGetTaskAffinity current process %X thread ID %X value %X\n", kCurrentProcess,
              currentThreadId(), lowHalf(masks->process));
  return masks->process;
}

uint64_t dvmGetCpuAvailMask() { return availableProcessors().value_or(kUnknown); }

int dvmGetCurrentCPU() {
  const std::optional<AffinityMasks> masks = queryAffinityMasks();
  if (!masks) return kUnknown;
  const int first = masks->process != 0 ? std::countr_zero(masks->process) : 0;
  debugPrintf("dvmGetCurrentCPU current process %X thread ID %X value %X - %X\n", kCurrentProcess,
              currentThreadId(), first, lowHalf(masks->process));
  return first;
}

void restoreTaskAffinity() {
  const uint64_t mask = availableProcessors().value_or(0);
  if (mask != 0) dvmSetTaskAffinity(mask);
}

}  // namespace comprobe
