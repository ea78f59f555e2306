#include "sim/servertable.h"
#include "tests/fuzz/seeds.h"

namespace comprobe::test {

void writeSeeds(Seeds& seeds) {
  // A whole table, the same table cut short at a few places, and with a first structure too short.
  const sim::Bytes server = sim::serverSmbiosTable().bytes();
  seeds.Add(server);
  for (size_t cut = 1; cut < server.size(); cut += server.size() / 8) {
    seeds.Add(ByteView(server).Clip(0, cut));
  }
  sim::Bytes damaged = server;
  damaged[1] = 2;
  seeds.Add(damaged);

  // A structure of each type, whose bytes are all small numbers, so that each string field names
  // one of its strings.
  constexpr uint8_t kLength = 0x30;
  for (int type = 0; type <= UINT8_MAX; ++type) {
    sim::SmbiosRecord record(static_cast<uint8_t>(type), kLength, static_cast<uint16_t>(type));
    for (uint8_t offset = 4; offset < kLength; ++offset) {
      record.Byte(offset, static_cast<uint8_t>(offset % 3 + 1));
    }
    const sim::SmbiosTable table{{record.String("One").String("Two").String("Three"), {127, 4}}};
    seeds.Add(table.bytes());
  }

  // A routing table of two slots.
  sim::Bytes routing = {'$', 'P', 'I', 'R', 0, 1, 0x40, 0};
  routing.resize(0x20);
  for (uint8_t slot = 1; slot <= 2; ++slot) {
    sim::Bytes entry = {0, static_cast<uint8_t>(slot << 3)};  // bus, device and function
    for (uint8_t link = 0x60; link < 0x64; ++link) entry.insert(entry.end(), {link, 0xF8, 0xDE});
    entry.insert(entry.end(), {slot, 0});
    routing.insert(routing.end(), entry.begin(), entry.end());
  }
  seeds.Add(routing);

  for (const char* signature : {"$PIR", "_SM_", "_SM3_", "_DMI_"}) seeds.Word(signature);
  seeds.Word("\x7F\x04");
}

}  // namespace comprobe::test
