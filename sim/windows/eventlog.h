#pragma once

#include <cstdint>
#include <map>

#include "sim/bytes.h"
#include "sim/windows/driver.h"

namespace sim {

/// The server's event log, behind the health driver. It starts empty. Reading an id that is missing
/// gives the next entry above it.
class EventLog {
 public:
  static constexpr DWORD kCode = 0x7220C;

  struct Event {
    uint16_t classNumber = 0;
    uint16_t code = 0;
    uint8_t severity = 0;
    Bytes body;
  };

  explicit EventLog(Driver& healthDriver);

  /// Enters an event that occurred once, on 23 January 2013 at 14:05, and answers its id.
  uint32_t Add(const Event& event);

  /// The 256 bytes of each entry, by id.
  std::map<uint32_t, Bytes> entries;
  uint32_t nextId = 1;

  /// Set it, and a read past the end is answered with an entry whose length field is 0.
  bool endless = false;

 private:
  IoResult Transfer(Driver::Input input, Driver::Output output);
  uint32_t Append(Bytes entry);

  /// These answer the entry concerned, or no bytes when there is none.
  Bytes Read(uint32_t id) const;
  Bytes Update(uint32_t id, Bytes entry);
};

}  // namespace sim
