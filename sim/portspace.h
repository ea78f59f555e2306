#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace sim {

/// Whether the processor can move this many bytes in one access.
constexpr bool isAccessWidth(uint32_t width) { return width == 1 || width == 2 || width == 4; }

/// The I/O ports, as both drivers reach them. A port that nobody has claimed reads FFh and ignores
/// what is written. A wider access is one of each of its bytes, from the lowest port up.
class PortSpace {
 public:
  /// `offset` counts from the first port of the claim.
  using Reader = std::function<uint8_t(uint32_t offset)>;
  using Writer = std::function<void(uint32_t offset, uint8_t value)>;

  /// Hands `count` ports to a model. Where claims overlap, the latest answers.
  void Claim(uint32_t first, uint32_t count, Reader reader, Writer writer);

  /// Claims ports that read what was last written to them, and 0 before that.
  void AddLatches(uint32_t first, uint32_t count = 1);

  uint32_t Read(uint32_t port, uint32_t width = 1);
  void Write(uint32_t port, uint32_t value, uint32_t width = 1);

 private:
  struct Range {
    uint32_t first;
    uint32_t count;
    Reader reader;
    Writer writer;
  };

  const Range* Find(uint32_t port) const;

  std::vector<Range> ranges_;
};

}  // namespace sim
