#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sim/bytes.h"
#include "sim/i2cdevices.h"

namespace sim {

/// The management processor's firmware: it decodes the packets of its channel and answers them. Its
/// guard words are the build's. A request of the wrong size gets the error code FFh.
class ManagementProcessor {
 public:
  /// The replies to one request, in order.
  using Replies = std::vector<Bytes>;

  struct Status {
    uint16_t firmware = 0x0132;
    uint32_t hardware = 3;
    uint8_t application = 3;
    uint8_t boardClass = 1;
    uint8_t flag = 1;
  };

  /// What happens to the packets of the network loopback test.
  struct Network {
    uint32_t lost = 0;
    uint32_t damaged = 0;
    uint32_t discarded = 0;
  };

  Replies Answer(const Bytes& request);

  /// Puts a new device on one of the engines 0 to 7.
  template <typename Device, typename... Arguments>
  Device& Attach(uint8_t engine, uint8_t address, Arguments&&... arguments) {
    auto device = std::make_shared<Device>(std::forward<Arguments>(arguments)...);
    devices_[{engine, address}] = device;
    return *device;
  }

  /// Every request that has arrived.
  std::vector<Bytes> requests;

  Status status;
  Network network;
  Bytes eeprom = Bytes(128);
  Bytes cliSettings = Bytes(4);

  /// By index. Operations 4 and 5 write them; 1, 2, 3 and 10 read them.
  Bytes ioBits = Bytes(32);

  /// Passwords by user name. The factory default has no users.
  std::map<std::string, std::string> users;

  /// The pieces that answer a text of the XML pass-through. Any other text is acknowledged.
  std::map<std::string, std::vector<std::string>> xmlAnswers;

  /// So many of the next pass-through packets are answered with "busy".
  int busyFor = 0;

  /// So many replies with another sequence number come before the next reply.
  int strayReplies = 0;

  /// Has the last word on the replies to each request.
  std::function<void(Replies&)> tamper;

 private:
  Replies Dispatch(const Bytes& request);
  Bytes AnswerStatus(const Bytes& request);
  Bytes AnswerUserReset(const Bytes& request);
  Bytes AnswerEepromCommand(const Bytes& request);
  Bytes AnswerEepromAccess(const Bytes& request);
  Bytes AnswerI2c(const Bytes& request);
  Bytes AnswerLoopback(const Bytes& request);
  Bytes AnswerLogin(const Bytes& request);
  Bytes AnswerCliConfiguration(const Bytes& request);
  Bytes AnswerIoBits(const Bytes& request);
  Replies AnswerXml(const Bytes& request);

  std::map<std::pair<uint8_t, uint16_t>, std::shared_ptr<I2cDevice>> devices_;
};

}  // namespace sim
