#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "common/bytes/byteview.h"

// What can be asked of the health driver. The caller fills a request, hands it to
// `OsDevice::submit` and reads the answer out of it; the device makes the driver's bytes.

namespace comprobe {

enum class QuillFunction : uint32_t { Add = 0, Read = 1, Function2 = 2, Update = 3, LogSize = 7 };

#pragma pack(push, 1)

struct QuillTime {
  uint8_t century = 0;
  uint8_t year = 0;
  uint8_t month = 0;
  uint8_t day = 0;
  uint8_t hour = 0;
  uint8_t minute = 0;
};

/// One entry of the event log.
struct QuillEntry {
  uint16_t length = 0;  ///< Bytes in use.
  uint32_t id = 0;
  uint8_t reserved = 0;
  uint8_t severity = 0;
  uint16_t classNumber = 0;
  uint16_t code = 0;
  QuillTime initialUpdate;
  QuillTime lastUpdate;
  uint32_t count = 0;
  std::array<uint8_t, 228> body{};
};
static_assert(sizeof(QuillEntry) == 256);

/// Sends an event-log entry and takes the driver's in its place, or zeros when the call fails. The
/// layout is fixed, because the record catalogue gives its fields as offsets into this request.
struct QuillRequest {
  uint32_t kind = 0;
  QuillFunction function = QuillFunction::Add;
  uint32_t index = 0;
  QuillEntry entry;
  std::array<uint8_t, 63> unused{};
};
static_assert(sizeof(QuillRequest) == 331 && offsetof(QuillRequest, entry) == 12);

#pragma pack(pop)

/// A numbered command.
struct CommandRequest {
  static constexpr size_t kMaxReplySize = 1022;

  /// The command that reads or writes at an address. It uses neither `selector` nor `reply`.
  static constexpr uint32_t kAccess = 1504;

  uint32_t command = 0;

  /// The low byte is sent. For `kAccess`: the address, which is replaced by the result.
  uint32_t index = 0;

  /// The low byte is sent.
  uint32_t selector = 0;

  /// Its size is the size asked for. What the driver does not fill reads 0, also when it fails.
  std::span<uint8_t> reply;

  /// For `kAccess`: the byte to write, or 0 to read.
  uint32_t accessValue = 0;
};

enum class EvOperation : uint32_t { Read = 1, Write = 2 };

/// Reads or writes a firmware variable.
struct EvRequest {
  static constexpr size_t kMaxNameLength = 16;
  static constexpr size_t kMaxReadSize = 256;
  static constexpr size_t kMaxWriteSize = 763;

  EvOperation operation = EvOperation::Read;

  /// Counts up to a zero character or `kMaxNameLength`.
  std::string_view name;

  /// The bytes wanted or to be written, never negative. A read leaves the count that it copied.
  int32_t* size = nullptr;

  std::span<uint8_t> destination;  ///< For a read.
  ByteView source;                 ///< For a write.
};

/// Kept for other systems: the Windows device always refuses it.
struct ReservedRequest {
  uint32_t operation = 0;
};

struct ModeRequest {
  uint32_t operation = 0;  ///< 0 or 1.
};

enum class FlaggedOperation : uint32_t { Read = 0, Write = 1 };

/// Reads or writes the one byte that three fields and up to four optional ones select.
struct FlaggedCommandRequest {
  static constexpr int32_t kAbsent = -1;

  FlaggedOperation operation = FlaggedOperation::Read;
  uint32_t first = 0;   ///< The low four bits are sent.
  uint32_t second = 0;  ///< The low four bits are sent.
  uint32_t third = 0;   ///< The low byte is sent, as it is of the optional fields.
  std::array<int32_t, 4> optionalFields{kAbsent, kAbsent, kAbsent, kAbsent};
  uint8_t value = 0;
};

struct TempLimitRecord {
  std::array<uint8_t, 2> head{};
  uint8_t sensor = 0;  ///< Counted from 0.
  std::array<uint8_t, 6> middle{};
  uint8_t threshold = 0;
  uint8_t valid = 0;
  std::array<uint8_t, 6> tail{};
};
static_assert(sizeof(TempLimitRecord) == 17);

/// Sets a temperature sensor's threshold. It succeeds when the driver confirms threshold and flag.
struct TempLimitRequest {
  static constexpr size_t kMaxRecordSize = sizeof(TempLimitRecord);

  /// Replaced by the driver's answer, when there is one.
  std::span<uint8_t> record;
};

/// The answer about sensor-data records.
struct SdrReply {
  std::array<uint8_t, 1024> bytes{};  ///< Zero beyond what the driver returned.
  uint32_t length = 0;
};

/// Asks for the sensor-data-record information.
struct SdrInfoRequest {
  std::optional<SdrReply> reply;  ///< Nothing after a failure.
};

/// Asks for a sensor-data-record extension.
struct SdrExtensionRequest {
  ByteView input;
  std::optional<SdrReply> reply;  ///< Nothing after a failure.
};

/// Refers to a request of any kind; `index()` is the kind's number. Every request converts to it.
using HealthDriverRequest =
    std::variant<std::reference_wrapper<QuillRequest>, std::reference_wrapper<CommandRequest>,
                 std::reference_wrapper<EvRequest>, std::reference_wrapper<ReservedRequest>,
                 std::reference_wrapper<ModeRequest>, std::reference_wrapper<FlaggedCommandRequest>,
                 std::reference_wrapper<TempLimitRequest>, std::reference_wrapper<SdrInfoRequest>,
                 std::reference_wrapper<SdrExtensionRequest>>;

}  // namespace comprobe
