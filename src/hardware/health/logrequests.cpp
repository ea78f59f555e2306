#include "hardware/health/logrequests.h"

#include <cstddef>

#include "common/debug/debuglog.h"
#include "common/time/clock.h"
#include "common/time/timeformat.h"
#include "hardware/health/model/quilltime.h"

namespace comprobe {
namespace {

// The longest text that goes whole, and what is left of a longer one.
constexpr size_t kLongestText = 193;
constexpr size_t kCutText = 192;

// What an entry's length counts besides the characters of its text.
constexpr size_t kTextEntryOverhead = 30;

QuillTime presentTime() { return toQuillTime(toLocalTime(currentTime()).value_or(LocalTime{})); }

// The entry that the driver answers with, if it accepts.
std::optional<QuillEntry> exchange(OsDevice& device, QuillFunction function, uint32_t number,
                                   const QuillEntry& entry) {
  QuillRequest request{.function = function, .index = number, .entry = entry};
  if (!device.submit(request)) return std::nullopt;
  return request.entry;
}

}  // namespace

std::optional<QuillEntry> readEntry(OsDevice& device, uint32_t number) {
  return exchange(device, QuillFunction::Read, number, {.length = sizeof(QuillEntry)});
}

bool rewriteEntry(OsDevice& device, QuillEntry entry, uint32_t number) {
  entry.lastUpdate = presentTime();
  return exchange(device, QuillFunction::Update, number, entry).has_value();
}

std::optional<uint16_t> getLogSize(OsDevice& device) {
  const std::optional<QuillEntry> answer = exchange(device, QuillFunction::LogSize, 0, {});
  if (!answer) return std::nullopt;
  return uint16_t{answer->length};
}

QuillEntry newTextEntry(std::string_view text) {
  if (text.size() > kLongestText) text = text.substr(0, kCutText);
  const QuillTime now = presentTime();
  QuillEntry entry{.length = static_cast<uint16_t>(text.size() + kTextEntryOverhead),
                   .initialUpdate = now,
                   .lastUpdate = now,
                   .count = 1};
  ByteView::OfText(text).CopyTo(entry.body);
  return entry;
}

void sendToLog(const HealthConnection& connection, QuillFunction function,
               const QuillEntry& entry) {
  if (!connection) {
    debugPrintf("couldn't open /dev/evlog\n");  // The trace is the same on every system.
  } else if (!exchange(connection.device(), function, 0, entry)) {
    debugPrintf("ioctl failed\n");
  }
}

}  // namespace comprobe
