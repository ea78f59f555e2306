#include "sim/windows/channellibrary.h"

#include <algorithm>
#include <utility>

#include "settings.h"
#include "sim/runaway.h"
#include "sim/windows/kernel.h"

namespace sim {
namespace {

constexpr const char* kDescription = "Management processor";
constexpr uint32_t kMaxPacketSize = 4096;

// About twice as many calls as the longest test of the clients' retry rules makes.
constexpr int kCallBudget = 8000;

const char* statusMessage(uint32_t status) {
  switch (status) {
    case ChannelLibrary::kSendQueueFull:
      return "send queue full";
    case ChannelLibrary::kReceiveQueueEmpty:
      return "receive queue empty";
    case ChannelLibrary::kChannelBroken:
      return "channel broken";
    default:
      return nullptr;
  }
}

uint32_t printBuffer(const void* /*buffer*/, uint32_t size) { return size; }

}  // namespace

ChannelLibrary::ChannelLibrary(Libraries& libraries, Ledger& ledger, Clock& clock,
                               CompanionLibrary& companion, ManagementProcessor& processor)
    : library(libraries.Add("darad.dll")),
      ledger_(ledger),
      clock_(clock),
      companion_(companion),
      processor_(processor) {
  library.exports.Add<&ChannelLibrary::Initialize>("DarAdInitialize", this);
  library.exports.Add<&ChannelLibrary::Create>("DarAdCreate", this);
  library.exports.Add<&ChannelLibrary::Open>("DarAdOpen", this);
  library.exports.Add<&ChannelLibrary::Close>("DarAdClose", this);
  library.exports.Add<&ChannelLibrary::Send>("DarAdSend", this);
  library.exports.Add<&ChannelLibrary::Receive>("DarAdRecv", this);
  library.exports.Add("DarAdStatusMessage", statusMessage);
  library.exports.Add("DarAdPrintBuffer", printBuffer);

  constexpr uint32_t kIoSpaceFlag = 1;
  companion.pciFunctions.push_back({.description = kDescription,
                                    .bus = 1,
                                    .vendorId = comprobe::settings::kXmcGen3VendorId,
                                    .deviceId = 0x3306,
                                    .bar0 = kIoBase | kIoSpaceFlag});
}

void ChannelLibrary::RemoveProcessor() {
  processorPresent_ = false;
  RestartProcessor(0);
  std::erase_if(companion_.pciFunctions,
                [](const auto& function) { return function.description == kDescription; });
}

void ChannelLibrary::RestartProcessor(uint64_t milliseconds) {
  readyAt_ = clock_.now() + milliseconds;
  for (auto& [handle, channel] : channels_) channel.broken = true;
}

void ChannelLibrary::Script(Call call, uint32_t status, size_t count) {
  scripts_[call].insert(scripts_[call].end(), count, status);
}

int ChannelLibrary::Count(Call call) const {
  const auto count = counts_.find(call);
  return count != counts_.end() ? count->second : 0;
}

uint32_t ChannelLibrary::Enter(Call call) {
  if (++calls_ > kCallBudget) stopRunaway("a client of the channel library calls it without end");
  ++counts_[call];
  if (Kernel::IsSemaphoreFree("xmc_channel_semaphore")) ++unlockedCalls_;
  std::deque<uint32_t>& script = scripts_[call];
  if (script.empty()) return kOk;
  const uint32_t status = script.front();
  script.pop_front();
  return status;
}

bool ChannelLibrary::CheckOpen(void* handle) {
  if (channels_.contains(handle)) return true;
  ++badHandles_;
  return false;
}

uint32_t ChannelLibrary::EnterTransfer(Call call, void* handle) {
  const uint32_t status = Enter(call);
  if (!CheckOpen(handle)) return kBadArgument;
  return channels_[handle].broken ? kChannelBroken : status;
}

uint32_t ChannelLibrary::Initialize(void* reserved) {
  const uint32_t status = Enter(Call::Initialize);
  return reserved == nullptr ? status : kBadArgument;
}

uint32_t ChannelLibrary::Create(void* reserved, void** handle, uint32_t sendDepth,
                                uint32_t sendSize, uint32_t receiveDepth, uint32_t receiveSize,
                                uint32_t flags, uint32_t* timeout) {
  createTimeouts.push_back(timeout != nullptr ? std::optional(*timeout) : std::nullopt);
  if (const uint32_t status = Enter(Call::Create); status != kOk) return status;
  if (reserved != nullptr || sendDepth != 3 || sendSize != kMaxPacketSize || receiveDepth != 3 ||
      receiveSize != kMaxPacketSize || flags != 0) {
    return kBadArgument;
  }
  if (!processorPresent_ || clock_.now() < readyAt_) return kNoProcessor;
  *handle = ledger_.Open("channel");
  channels_[*handle] = {};
  return kOk;
}

uint32_t ChannelLibrary::Open(void* handle, uint64_t /*value*/) {
  return CheckOpen(handle) ? kOk : kBadArgument;
}

uint32_t ChannelLibrary::Close(void* handle) {
  const uint32_t status = Enter(Call::Close);
  if (!CheckOpen(handle)) return kBadArgument;
  if (status != kOk) return status;
  channels_.erase(handle);
  ledger_.Close(handle);
  return kOk;
}

int32_t ChannelLibrary::Send(void* handle, const uint8_t* packet, uint32_t size, uint32_t* status,
                             uint32_t* waitMs) {
  *status = EnterTransfer(Call::Send, handle);
  if (size > kMaxPacketSize || waitMs != nullptr) *status = kBadArgument;
  if (*status != kOk) return 0;
  for (Bytes& reply : processor_.Answer({packet, packet + size})) {
    channels_[handle].replies.push_back(std::move(reply));
  }
  return static_cast<int32_t>(size);
}

int32_t ChannelLibrary::Receive(void* handle, uint8_t* buffer, uint32_t size, uint32_t* status,
                                uint32_t* waitMs) {
  receiveWaits.push_back(*waitMs);
  *status = EnterTransfer(Call::Receive, handle);
  if (*status == kOk && channels_[handle].replies.empty()) *status = kReceiveQueueEmpty;
  if (*status == kReceiveQueueEmpty) clock_.Advance(*waitMs);
  if (*status != kOk) return 0;

  std::deque<Bytes>& replies = channels_[handle].replies;
  const size_t count = std::min<size_t>(replies.front().size(), size);
  std::copy_n(replies.front().begin(), count, buffer);
  replies.pop_front();
  return static_cast<int32_t>(count);
}

}  // namespace sim
