#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace sim {

/// Every handle that the machine has given out and not got back, by kind ("semaphore", a device's
/// path, a library's name).
class Ledger {
 public:
  /// A new handle, unlike any that the system or another machine gives out.
  void* Open(std::string_view kind);

  /// Counts a handle of the system's own.
  void Track(void* handle, std::string_view kind);

  /// False when the handle was not open. For one of ours, that is a bad close.
  bool Close(void* handle);

  /// Whether the value came from `Open`, open or not; it must never reach the system.
  static bool IsSimulated(const void* handle);
  bool IsOpen(void* handle, std::string_view kind) const;

  int Count(std::string_view kind) const;

  /// The counts of all kinds that have any.
  std::map<std::string, int> Counts() const;

  /// How often a simulated handle was closed that was not open.
  int badCloses() const;

 private:
  mutable std::mutex mutex_;
  std::map<void*, std::string> open_;
  int badCloses_ = 0;
};

}  // namespace sim
