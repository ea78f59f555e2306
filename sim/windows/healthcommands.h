#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "sim/bytes.h"
#include "sim/windows/driver.h"

namespace sim {

/// The health driver's numbered commands, and its mode. The commands about indicators and memory
/// have a fixed reply each, at first that of a server with four modules in two cartridges.
class HealthCommands {
 public:
  static constexpr DWORD kCode = 0x721E0;
  static constexpr DWORD kModeCode = 0x72220;

  /// The reply for an index, which is cut or filled with zeros to the size asked for. Nothing
  /// refuses the command.
  using Handler = std::function<std::optional<Bytes>(uint8_t index)>;

  struct Command {
    int number;
    int replySize;
    int index = 0;
    int selector = 0;

    bool operator==(const Command&) const = default;
  };

  explicit HealthCommands(Driver& healthDriver);

  /// Each of these replaces the command's handler. A command without one is refused.
  void Answer(int number, Handler handler);
  void AnswerWith(int number, Bytes reply);

  /// The commands that fail for now, whatever their handlers.
  std::set<int> refused;

  /// Every command but the access command, in order.
  std::vector<Command> received;

  /// The bytes that the access command reaches, by their 24-bit address; it fails for any other. A
  /// write answers the byte that it replaces.
  std::map<uint32_t, uint8_t> cells;

  /// The byte of the last mode request.
  uint8_t mode = 0;

 private:
  IoResult Execute(Driver::Input input, Driver::Output output);
  Bytes Access(Driver::Input innerCommand);

  std::map<int, Handler> handlers_;
};

}  // namespace sim
