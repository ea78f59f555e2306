#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/bytes/byteview.h"
#include "hardware/mgmt/channellibrary.h"

namespace comprobe {

/// Owns at most one channel to the management processor, and closes it in the end. The library
/// never sees a handle that is not open: a transfer without one fails with `kChannelUnavailable`.
///
/// Each operation is a single attempt. Retries, pauses and traces are the clients' business.
class Channel {
 public:
  explicit Channel(ChannelLibrary& library) : library_(library) {}
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;
  ~Channel() { Close(); }

  bool isOpen() const { return handle_ != nullptr; }

  /// The handle as the trace shows it; 0 while closed.
  uint32_t id() const { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle_)); }

  /// Closes the channel that is held, if any, and creates another. `timeout` may be null.
  ChannelStatus Create(uint32_t* timeout);

  /// Gives the channel up, even if the library fails to close it.
  ChannelStatus Close();

  /// Keeps the channel if the library fails to close it.
  ChannelStatus TryClose();

  ChannelTransfer Send(ByteView packet);
  ChannelTransfer Receive(std::span<uint8_t> buffer, uint32_t waitMs);

 private:
  ChannelLibrary& library_;
  ChannelHandle handle_ = nullptr;
};

}  // namespace comprobe
