/*
 * Gives out made-up handle values and records which handles are open, with their kind. The counter
 * is shared by all ledgers in the process, so no two give out the same value, while the map and
 * the count of bad closes belong to one ledger and are guarded by its mutex.
 */
#include "sim/ledger.h"

#include <atomic>
#include <cstdint>

namespace sim {
namespace {

// Above the system's kernel handles, and no module's address: those are multiples of 64 KiB.
constexpr uintptr_t kFirstHandle = 0x5100'0004;
constexpr uintptr_t kHandleStep = 8;
constinit std::atomic<uintptr_t> nextHandle = kFirstHandle;

}  // namespace

void* Ledger::Open(std::string_view kind) {
  auto* handle = reinterpret_cast<void*>(nextHandle.fetch_add(kHandleStep));
  Track(handle, kind);
  return handle;
}

void Ledger::Track(void* handle, std::string_view kind) {
  const std::scoped_lock lock(mutex_);
  // Tracking a handle that is already open replaces its kind.
  open_[handle] = kind;
}

bool Ledger::Close(void* handle) {
  const std::scoped_lock lock(mutex_);
  const bool wasOpen = open_.erase(handle) != 0;
  // An unknown handle of the system's own is not counted.
  if (!wasOpen && IsSimulated(handle)) ++badCloses_;
  return wasOpen;
}

bool Ledger::IsSimulated(const void* handle) {
  const auto value = reinterpret_cast<uintptr_t>(handle);
  // After two calls of Open, 0x51000004 and 0x5100000C pass, but 0x51000014 is still to come.
  return value >= kFirstHandle && value < nextHandle && (value - kFirstHandle) % kHandleStep == 0;
}

bool Ledger::IsOpen(void* handle, std::string_view kind) const {
  const std::scoped_lock lock(mutex_);
  const auto entry = open_.find(handle);
  return entry != open_.end() && entry->second == kind;
}

// Counts takes the lock itself, and the mutex is not recursive, so this must not hold it. A kind
// with nothing open gives 0.
int Ledger::Count(std::string_view kind) const { return Counts()[std::string(kind)]; }

std::map<std::string, int> Ledger::Counts() const {
  const std::scoped_lock lock(mutex_);
  std::map<std::string, int> counts;
  for (const auto& [handle, kind] : open_) ++counts[kind];
  return counts;
}

int Ledger::badCloses() const {
  const std::scoped_lock lock(mutex_);
  return badCloses_;
}

}  // namespace sim
