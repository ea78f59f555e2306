#include "hardware/smbios/rombuffer.h"

#include "common/debug/debuglog.h"
#include "vm/osi/portio.h"

namespace comprobe {

ROMBuffer::ROMBuffer() {
  static std::weak_ptr<Window> shared;
  window_ = shared.lock();
  if (!window_) shared = window_ = std::make_shared<Window>();
}

bool ROMBuffer::CopyPhysicalMemory() {
  if (ReadBlock(*window_, kAddress)) return true;
  debugPrintf("ROMBuffer CopyPhysicalMemory failed.\n");
  return false;
}

std::optional<ByteView> ROMBuffer::SearchForSignature(std::string_view anchor) const {
  // An anchor that ends with the window's last byte introduces nothing.
  const ByteView window = *window_;
  const size_t offset = window.Clip(0, kSize - 1).Chars().find(anchor);
  if (offset == std::string_view::npos) return std::nullopt;
  return window.Clip(offset);
}

std::optional<ByteView> ROMBuffer::MapAddress(uint64_t address) const {
  if (address < kAddress || address >= kAddress + kSize) return std::nullopt;
  return ByteView(*window_).Clip(address - kAddress);
}

bool ROMBuffer::ReadBlock(std::span<uint8_t> destination, uint64_t address) {
  return dvmReadPhysicalMemory(destination, address) != 0;
}

}  // namespace comprobe
