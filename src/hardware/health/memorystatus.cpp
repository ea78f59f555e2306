#include "hardware/health/memorystatus.h"

#include <cstddef>
#include <optional>

#include "common/bytes/byteview.h"
#include "common/debug/debuglog.h"
#include "hardware/health/availability.h"
#include "hardware/health/connection.h"

namespace comprobe {
namespace {

// What a refusal's trace gives as its line. The numbers are fixed: they tell the requests apart.
enum class TraceLine {
  Status = 2992,
  CartridgeCount = 3060,
  CartridgeStatus = 3088,
  ModuleStatus = 3150,
  StateAvailability = 3219,
  StateConfiguration = 3243,
  State = 3280,
  Configuration = 4136,
};

// The first two 32-bit words of the configuration.
constexpr size_t kModuleCountWord = 0;
constexpr size_t kCartridgeCountWord = 1;

uint32_t wordOf(ByteView reply, size_t index) {
  return reply.U32(index * sizeof(uint32_t)).value_or(0);
}

// A connection that traces its failures under an operation's name.
class MemoryQuery {
 public:
  explicit MemoryQuery(const char* operation) : operation_(operation) {
    if (!connection_.hasFacade()) debugPrintf("Unable to open driver...%s\n", operation_);
  }

  explicit operator bool() const { return static_cast<bool>(connection_); }

  template <size_t ReplySize>
  bool Fill(CommandReply<ReplySize>& reply, HealthCommand<ReplySize> command, TraceLine line,
            uint32_t index = 0, uint32_t selector = 0) const {
    if (connection_.Send(command.number, reply, index, selector)) return true;
    debugPrintf("Bad ioctl call - Not supported!...%s line %d\n", operation_,
                static_cast<int>(line));
    return false;
  }

 private:
  const char* operation_;
  HealthConnection connection_{DeviceHint::Command};
};

bool availabilitySettlesState(const MemoryQuery& query) {
  constexpr size_t kFlagsByte = 5;
  constexpr uint8_t kSettled = 0x02;
  decltype(command::kMemoryAvailability)::Reply reply{};
  return query.Fill(reply, command::kMemoryAvailability, TraceLine::StateAvailability) &&
         (reply[kFlagsByte] & kSettled) != 0;
}

bool stateIsNegative(const MemoryQuery& query) {
  constexpr uint32_t kNoIndex = UINT32_MAX;
  decltype(command::kMemoryState)::Reply reply{};
  return query.Fill(reply, command::kMemoryState, TraceLine::State, kNoIndex) &&
         wordOf(reply, 0) == 0 && wordOf(reply, 1) != 0;
}

}  // namespace

bool dvmGetAmpConfiguration(AmpConfiguration* destination) {
  if (destination == nullptr) return false;
  const MemoryQuery query("dvmGetAmpConfiguration");
  return query && query.Fill(*destination, command::kMemoryConfiguration, TraceLine::Configuration);
}

bool dvmGetResMemStatus(ResMemStatus* destination) {
  if (destination == nullptr) return false;
  const MemoryQuery query("dvmGetResMemStatus");
  return query && query.Fill(*destination, command::kMemoryStatus, TraceLine::Status);
}

bool dvmGetResMemCartStatus(ResMemCartStatus* destination, uint8_t cartridge) {
  if (destination == nullptr) return false;
  const MemoryQuery query("dvmGetResMemCartStatus");
  if (!query) return false;

  AmpConfiguration configuration{};
  if (!query.Fill(configuration, command::kMemoryConfiguration, TraceLine::CartridgeCount)) {
    return false;
  }
  const unsigned long cartridges = wordOf(configuration, kCartridgeCountWord);
  debugPrintf("Max number of cartridges: %lu\n", cartridges);
  return cartridge <= cartridges &&
         query.Fill(*destination, command::kCartridgeStatus, TraceLine::CartridgeStatus, cartridge);
}

bool dvmGetResMemDimmStatus(ResMemDimmStatus* destination, uint8_t cartridge, uint8_t module) {
  if (destination == nullptr) return false;
  const MemoryQuery query("dvmGetResMemDimmStatus");
  return query && query.Fill(*destination, command::kModuleStatus, TraceLine::ModuleStatus,
                             cartridge, module);
}

bool dvmGetResMemState(int32_t& cartridges, int32_t& modules, int32_t& state) {
  cartridges = modules = state = 0;
  const MemoryQuery query("dvmGetResMemDimmStatus");  // It traces under its neighbour's name.
  if (!query) return false;

  const bool settled = availabilitySettlesState(query);
  AmpConfiguration configuration{};
  if (query.Fill(configuration, command::kMemoryConfiguration, TraceLine::StateConfiguration) &&
      wordOf(configuration, kModuleCountWord) != 0) {
    modules = static_cast<int32_t>(wordOf(configuration, kModuleCountWord));
    cartridges = static_cast<int32_t>(wordOf(configuration, kCartridgeCountWord));
  }
  if (!settled && stateIsNegative(query)) {
    state = -1;
    if (cartridges == 1) cartridges = 0;
  }
  return settled;
}

bool dvmIsResidentMemoryAvailable() {
  const auto answer = [](bool available, const char* reason) {
    debugPrintf("dvmIsResidentMemoryAvailable: %s\n", reason);
    return available;
  };
  if (!dvmIsHealthDriverAvailable()) return answer(true, "the health driver is not available");
  const HealthConnection connection(DeviceHint::Command);
  if (!connection.hasFacade()) return answer(false, "HealthDriverFacade failed to open");
  if (!connection) return answer(false, "OsDevice failed to open");
  const auto reply = connection.Ask(command::kMemoryAvailability);
  if (!reply) return answer(false, "submitIoctl failed");

  // The trace says 1 whatever the byte holds.
  return answer(reply->front() != 0, "ucDataAvailable == 1");
}

}  // namespace comprobe
