#pragma once

#include <cstdint>
#include <span>

#include "common/bytes/byteview.h"
#include "common/os/library.h"

namespace comprobe {

using ChannelHandle = void*;

/// What the channel library answers. Only these values have a meaning of their own to us.
using ChannelStatus = uint32_t;
inline constexpr ChannelStatus kChannelOk = 0;
inline constexpr ChannelStatus kChannelUnavailable = 1;  ///< Ours, for a call that cannot be made.
inline constexpr ChannelStatus kSendQueueFull = 20;
inline constexpr ChannelStatus kReceiveQueueEmpty = 21;

/// The outcome of one send or receive. The count is for the trace; only the status is judged.
struct ChannelTransfer {
  ChannelStatus status = kChannelOk;
  int32_t byteCount = 0;
};

/// The channel-interface library, "darad.dll". It is loaded on first use and never freed. While it
/// or a function is missing, each call tries again and answers `kChannelUnavailable`, null or 0.
class ChannelLibrary {
 public:
  constexpr ChannelLibrary() = default;
  ChannelLibrary(const ChannelLibrary&) = delete;
  ChannelLibrary& operator=(const ChannelLibrary&) = delete;

  /// Whether the library is loaded now.
  bool LoadDaradLib();

  ChannelStatus DarAdInitialize();

  /// `DarAdInitialize`, and up to five times more while it fails.
  ChannelStatus InitializeWithRetries();

  /// `timeout` may be null. Sleeps 10 ms, whatever the outcome.
  ChannelStatus DarAdCreate(ChannelHandle& channel, uint32_t* timeout);
  ChannelStatus DarAdOpen(ChannelHandle channel, uint64_t value);
  ChannelStatus DarAdClose(ChannelHandle channel);
  ChannelTransfer DarAdSend(ChannelHandle channel, ByteView packet);
  ChannelTransfer DarAdRecv(ChannelHandle channel, std::span<uint8_t> buffer, uint32_t waitMs);

  /// The library's own text for a status, or null.
  const char* DarAdStatusMessage(ChannelStatus status);
  uint32_t DarAdPrintBuffer(const void* buffer, uint32_t size);

 private:
  template <typename Signature>
  Signature* Find(const char* name);

  ModuleHandle module_ = nullptr;
};

/// Each of the two clients loads the library for itself.
struct ChannelLibraryHandles {
  ChannelLibrary wendleController;
  ChannelLibrary wendleInterface;
};

ChannelLibraryHandles& channelLibraries();

}  // namespace comprobe
