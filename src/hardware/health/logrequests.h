#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "hardware/health/connection.h"
#include "vm/osi/osdevice.h"

// The single requests of which the event log's operations are made.

namespace comprobe {

/// The entry with that id, or the next one above it.
std::optional<QuillEntry> readEntry(OsDevice& device, uint32_t number);

/// Stores `entry` under that id, with the present time as its last update.
bool rewriteEntry(OsDevice& device, QuillEntry entry, uint32_t number);

/// The bytes that the log's entries take. The Windows device never tells.
std::optional<uint16_t> getLogSize(OsDevice& device);

/// An entry that occurred once, now, with as much of `text` as the log takes.
QuillEntry newTextEntry(std::string_view text);

/// Sends a request that has no answer. A connection that is not open or a refusal is only traced.
void sendToLog(const HealthConnection& connection, QuillFunction function, const QuillEntry& entry);

}  // namespace comprobe
