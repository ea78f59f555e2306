#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "vm/osi/healthdriverrequest.h"

namespace comprobe {

/// The health driver, open for one or a few requests.
class OsDevice {
 public:
  /// Executes one request and leaves the answer in it. `actualSize` receives the size that a
  /// firmware variable really has; reading one needs it, and no other request uses it.
  virtual bool submit(HealthDriverRequest request, uint32_t* actualSize = nullptr) = 0;
  virtual ~OsDevice() = default;
};

/// What the driver takes for a numbered command.
struct HealthCommandHeader {
  /// The bytes that the driver puts before a command's reply.
  static constexpr size_t kReplyPrefixSize = 2;

  uint16_t command = 0;
  uint16_t replySize = 0;
  uint32_t reserved = 0;
  std::array<uint8_t, 8> arguments{};
};
static_assert(sizeof(HealthCommandHeader) == 16);

/// What the devices of all systems share: each request goes to the handler of its kind, one at a
/// time in the whole process.
class BaseOsDevice : public OsDevice {
 public:
  bool submit(HealthDriverRequest request, uint32_t* actualSize = nullptr) override;

 protected:
  virtual bool submitEvRequest(EvRequest& request, uint32_t* actualSize) = 0;
  virtual bool submitQuillRequest(QuillRequest& request) = 0;
  virtual bool submitDtRequest(CommandRequest& request) = 0;
  virtual bool submitReservedRequest(ReservedRequest& request) = 0;
  virtual bool submitModeRequest(ModeRequest& request) = 0;
  virtual bool submitFlaggedCommand(FlaggedCommandRequest& request);

  /// `replyArea` has room for the prefix and the header's reply size.
  virtual bool sendCommand(const HealthCommandHeader& header, std::span<uint8_t> replyArea) = 0;
  virtual bool submitTempLimitRequest(TempLimitRequest& request) = 0;
  virtual bool submitTempReadRequest(SdrInfoRequest& request) = 0;
  virtual bool submitKind8Request(SdrExtensionRequest& request) = 0;
};

}  // namespace comprobe
