#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "sim/ledger.h"
#include "sim/managementprocessor.h"
#include "sim/windows/clock.h"
#include "sim/windows/companionlibrary.h"
#include "sim/windows/libraries.h"

namespace sim {

/// The channel-interface library "darad.dll", and the management processor's place in the machine.
/// Each channel has a queue of replies; the ledger counts the open ones as "channel".
class ChannelLibrary {
 public:
  enum class Call { Initialize, Create, Send, Receive, Close };

  // Statuses. The first three have a meaning to clients.
  static constexpr uint32_t kOk = 0;
  static constexpr uint32_t kSendQueueFull = 20;
  static constexpr uint32_t kReceiveQueueEmpty = 21;
  static constexpr uint32_t kBadArgument = 2;
  static constexpr uint32_t kNoProcessor = 3;
  static constexpr uint32_t kChannelBroken = 7;

  /// Where the PCI summary shows the management processor, which is of the newer generation.
  static constexpr uint16_t kIoBase = 0xE400;

  ChannelLibrary(Libraries& libraries, Ledger& ledger, Clock& clock, CompanionLibrary& companion,
                 ManagementProcessor& processor);

  /// Takes the management processor out of the machine. The library stays.
  void RemoveProcessor();

  /// Breaks every open channel for good, and refuses new ones for so long.
  void RestartProcessor(uint64_t milliseconds);

  /// The next `count` such calls, after any that are already scripted, answer `status` and do
  /// nothing else. With `kOk` they go their ordinary way.
  void Script(Call call, uint32_t status, size_t count = 1);

  int Count(Call call) const;

  /// How many calls came while nobody held the channel's semaphore.
  int unlockedCalls() const { return unlockedCalls_; }

  /// How many calls named a channel that was not open.
  int badHandles() const { return badHandles_; }

  /// What each create was given as its time-out, and each receive as its wait.
  std::vector<std::optional<uint32_t>> createTimeouts;
  std::vector<uint32_t> receiveWaits;

  Library& library;

 private:
  struct Channel {
    std::deque<Bytes> replies;
    bool broken = false;
  };

  uint32_t Initialize(void* reserved);
  uint32_t Create(void* reserved, void** handle, uint32_t sendDepth, uint32_t sendSize,
                  uint32_t receiveDepth, uint32_t receiveSize, uint32_t flags, uint32_t* timeout);
  uint32_t Open(void* handle, uint64_t value);
  uint32_t Close(void* handle);
  int32_t Send(void* handle, const uint8_t* packet, uint32_t size, uint32_t* status,
               uint32_t* waitMs);
  int32_t Receive(void* handle, uint8_t* buffer, uint32_t size, uint32_t* status, uint32_t* waitMs);

  /// Counts a call, and answers its scripted status.
  uint32_t Enter(Call call);
  uint32_t EnterTransfer(Call call, void* handle);
  bool CheckOpen(void* handle);

  Ledger& ledger_;
  Clock& clock_;
  CompanionLibrary& companion_;
  ManagementProcessor& processor_;
  std::map<void*, Channel> channels_;
  std::map<Call, std::deque<uint32_t>> scripts_;
  std::map<Call, int> counts_;
  int calls_ = 0;
  bool processorPresent_ = true;
  uint64_t readyAt_ = 0;
  int unlockedCalls_ = 0;
  int badHandles_ = 0;
};

}  // namespace sim
