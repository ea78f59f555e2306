#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "hardware/health/command.h"
#include "vm/osi/osdevice.h"

namespace comprobe {

class HealthDriverFacadeImpl;

/// What a device is opened for. Windows has one device for all.
enum class DeviceHint : int32_t { EventLog = 0, Command = 1, Variable = 2, Reserved = 3 };

/// The health driver's device, opened through a facade for the length of a scope. Check that it is
/// open before any request.
class [[nodiscard]] HealthConnection {
 public:
  /// Through the process-wide facade.
  explicit HealthConnection(DeviceHint hint);

  /// Stays closed for a null facade.
  HealthConnection(HealthDriverFacadeImpl* facade, DeviceHint hint);
  HealthConnection(const HealthConnection&) = delete;
  HealthConnection& operator=(const HealthConnection&) = delete;
  ~HealthConnection();

  explicit operator bool() const { return device_ != nullptr; }

  /// Whether it is open. If not, traces that, with the name of the `operation` if there is one.
  bool IsOpenElseTrace(const char* operation = nullptr) const;

  bool hasFacade() const { return facade_ != nullptr; }
  OsDevice& device() const { return *device_; }

  /// Sends a command and has `reply` filled, with zeros when the driver refuses.
  bool Send(uint32_t command, std::span<uint8_t> reply, uint32_t index = 0,
            uint32_t selector = 0) const;

  /// A command's reply, or nothing when the driver refuses.
  template <size_t ReplySize>
  std::optional<CommandReply<ReplySize>> Ask(HealthCommand<ReplySize> command, uint32_t index = 0,
                                             uint32_t selector = 0) const {
    CommandReply<ReplySize> reply{};
    if (!Send(command.number, reply, index, selector)) return std::nullopt;
    return reply;
  }

  /// Sends the access command, which writes `value` or for 0 only reads. Answers the low byte of
  /// its result.
  std::optional<uint8_t> Access(uint32_t address, uint32_t selector, uint8_t value) const;

 private:
  HealthDriverFacadeImpl* facade_;
  std::unique_ptr<OsDevice> device_;
};

}  // namespace comprobe
