/*
 * Turns the sensor records into the byte replies of numbered health commands, and lets one driver
 * request change a thermometer's threshold. The constructor registers a handler for each command.
 * The handlers hold references to the vectors and to this object, so they answer with the state at
 * the time of the request, and the object must stay in place while they can be called.
 */
#include "sim/windows/sensors.h"

#include <utility>

namespace sim {
namespace {

// The record that sets a temperature limit.
constexpr size_t kLimitSize = 17;
constexpr size_t kLimitSensor = 2;
constexpr size_t kLimitThreshold = 9;
constexpr size_t kLimitValid = 10;

// The bytes of a reply that mean nothing to the library, so that reading one shows.
constexpr uint8_t kFiller = 0xEE;

// A generic lambda can be passed to `oneOf` as a plain value and still serve all three kinds of
// sensor, as each has a `common` part.
constexpr auto commonReply = [](const auto& sensor) {
  Bytes reply(13, kFiller);
  put(reply, 1, sensor.common.deviceState);
  put(reply, 5, sensor.common.id);
  put(reply, 7, sensor.common.locationDesignator);
  return reply;
};

Bytes fanReply(const Sensors::Fan& fan) {
  Bytes reply(11, kFiller);
  put(reply, 6, fan.speed);
  put(reply, 8, fan.rate);
  return reply;
}

Bytes thermometerReply(const Sensors::Thermometer& sensor) {
  return {sensor.present, sensor.temperatureValid, sensor.temperature, sensor.thresholdValid,
          sensor.threshold};
}

Bytes powerSlotReply(const Sensors::PowerSlot& slot) {
  Bytes reply(136, kFiller);
  put(reply, 0, slot.present);
  put(reply, 17, slot.severity);
  return reply;
}

Bytes powerStatusReply(const Sensors::PowerSlot& slot) {
  Bytes reply(3, kFiller);
  put(reply, 1, slot.status);
  return reply;
}

// Version 3.4 moved the count from the reply's first byte to its fourth.
Bytes fanCountReply(size_t count, HealthDriver::Version version) {
  // The pair compares the major number first and the minor as a whole number: 3.3 is before the
  // move, while 3.4, 3.10 and 4.0 are after it.
  const bool moved = std::pair<int, int>(version.major, version.minor) >= std::pair(3, 4);
  Bytes reply(4, kFiller);
  put(reply, moved ? 3 : 0, static_cast<uint8_t>(count));
  return reply;
}

template <typename Sensor>
HealthCommands::Handler countOf(const std::vector<Sensor>& sensors) {
  // The count has to fit in one byte, so a vector should hold at most 255 sensors.
  return [&sensors](uint8_t /*index*/) { return Bytes{static_cast<uint8_t>(sensors.size())}; };
}

template <typename Sensor, typename Describe>
HealthCommands::Handler oneOf(const std::vector<Sensor>& sensors, Describe describe) {
  return [&sensors, describe](uint8_t number) -> std::optional<Bytes> {
    // Numbers start at 1. With two sensors, 1 and 2 give elements 0 and 1, while 0 and 3 get no
    // reply.
    if (number == 0 || number > sensors.size()) return std::nullopt;
    return describe(sensors[number - 1]);
  };
}

}  // namespace

Sensors::Sensors(HealthDriver& healthDriver, HealthCommands& commands) {
  commands.Answer(151, countOf(powerSlots));
  commands.Answer(156, oneOf(powerSlots, powerSlotReply));
  commands.Answer(159, oneOf(powerSlots, powerStatusReply));
  commands.Answer(162, oneOf(powerSlots, commonReply));
  commands.Answer(251, countOf(thermometers));
  commands.Answer(254, oneOf(thermometers, thermometerReply));
  commands.Answer(256, oneOf(thermometers, commonReply));
  // The version is read at each request, so a test may change it after construction.
  commands.Answer(351, [this, &healthDriver](uint8_t /*index*/) {
    return fanCountReply(fans.size(), healthDriver.version);
  });
  commands.Answer(353, oneOf(fans, fanReply));
  commands.Answer(356, oneOf(fans, commonReply));
  healthDriver.Answer(kLimitCode,
                      [this](auto input, auto output) { return SetLimit(input, output); });
}

// The reply is two bytes and then the record again.
IoResult Sensors::SetLimit(Driver::Input input, Driver::Output output) {
  // The size is tested first, so the index byte is there to read. Unlike the commands, this
  // request counts from 0: a 1 here means the thermometer that they call number 2.
  if (input.size() != kLimitSize || input[kLimitSensor] >= thermometers.size()) return kBadRequest;
  Thermometer& sensor = thermometers[input[kLimitSensor]];
  sensor.threshold = input[kLimitThreshold];
  sensor.thresholdValid = input[kLimitValid];

  Bytes reply(2 + kLimitSize);
  putBytes(reply, 2, input);
  return replyWith(output, reply);
}

}  // namespace sim
