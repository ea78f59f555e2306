#include "hardware/mgmt/channel.h"

namespace comprobe {

ChannelStatus Channel::Create(uint32_t* timeout) {
  Close();
  ChannelHandle created = nullptr;
  const ChannelStatus status = library_.DarAdCreate(created, timeout);
  if (status == kChannelOk) handle_ = created;
  return status;
}

ChannelStatus Channel::Close() {
  const ChannelStatus status = TryClose();
  handle_ = nullptr;
  return status;
}

ChannelStatus Channel::TryClose() {
  if (!isOpen()) return kChannelOk;
  const ChannelStatus status = library_.DarAdClose(handle_);
  if (status == kChannelOk) handle_ = nullptr;
  return status;
}

ChannelTransfer Channel::Send(ByteView packet) {
  if (!isOpen()) return {kChannelUnavailable};
  return library_.DarAdSend(handle_, packet);
}

ChannelTransfer Channel::Receive(std::span<uint8_t> buffer, uint32_t waitMs) {
  if (!isOpen()) return {kChannelUnavailable};
  return library_.DarAdRecv(handle_, buffer, waitMs);
}

}  // namespace comprobe
