#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "common/bytes/byteview.h"

namespace comprobe {

/// A copy of the firmware's window in physical memory, F0000h to FFFFFh. All instances share one
/// buffer, which lasts as long as any of them, as do the views into it. Nothing here locks.
class ROMBuffer {
 public:
  ROMBuffer();

  /// Copies the window anew. A failure is traced.
  bool CopyPhysicalMemory();

  /// The copy from the first `anchor` on. Any offset will do, aligned or not.
  std::optional<ByteView> SearchForSignature(std::string_view anchor) const;

  /// The copy from a physical address on; nothing for an address outside the window.
  std::optional<ByteView> MapAddress(uint64_t address) const;

  /// Reads physical memory itself, inside the window or not.
  static bool ReadBlock(std::span<uint8_t> destination, uint64_t address);

 private:
  static constexpr uint64_t kAddress = 0xF0000;
  static constexpr size_t kSize = 0x10000;
  using Window = std::array<uint8_t, kSize>;

  std::shared_ptr<Window> window_;
};

}  // namespace comprobe
