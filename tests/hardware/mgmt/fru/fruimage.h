#pragma once

#include <cstdint>
#include <initializer_list>
#include <numeric>
#include <string_view>
#include <vector>

namespace comprobe::test {

/// Builds an IPMI FRU image, with its offsets, lengths and checksums. Add the records last.
class FruImage {
 public:
  using Bytes = std::vector<uint8_t>;
  enum Area : uint8_t { kInternalUse = 1, kChassis, kBoard, kProduct, kRecords };

  static Bytes Join(std::initializer_list<Bytes> pieces) {
    Bytes all;
    for (const Bytes& piece : pieces) all.insert(all.end(), piece.begin(), piece.end());
    return all;
  }

  /// A field of 8-bit text.
  static Bytes Text(std::string_view text) {
    return Join({{static_cast<uint8_t>(0xC0 | text.size())}, {text.begin(), text.end()}});
  }

  /// An OEM record's data: one list of addresses of `width` bytes.
  static Bytes AddressList(uint8_t width, const Bytes& addresses) {
    const auto count = static_cast<uint8_t>(addresses.size() / width);
    return Join({{1, 2, 3, 0x32, 0, 0, 0, 0, count, width}, addresses, {0}});
  }

  /// A chassis, board or product area with these fields.
  FruImage& Info(Area area, std::initializer_list<Bytes> fields) {
    Bytes bytes = Join({Bytes(area == kBoard ? 6 : 3), Join(fields), {0xC1}});
    bytes.resize(bytes.size() / 8 * 8 + 7);
    bytes[0] = 1;
    bytes[1] = static_cast<uint8_t>(bytes.size() / 8 + 1);
    return Raw(area, WithChecksum(bytes));
  }

  /// An area of exactly these bytes, padded to a multiple of 8.
  FruImage& Raw(Area area, const Bytes& bytes) {
    Start(area);
    Append(bytes);
    body_.resize((body_.size() + 7) / 8 * 8);
    return *this;
  }

  FruImage& Record(const Bytes& data, bool last = false, uint8_t type = 0xD0) {
    if (header_[kRecords] == 0) Start(kRecords);
    const uint8_t flags = last ? 0x82 : 0x02;
    Append(
        WithChecksum({type, flags, static_cast<uint8_t>(data.size()), WithChecksum(data).back()}));
    return Append(data);
  }

  /// Bytes that belong to nothing.
  FruImage& Append(const Bytes& bytes) {
    body_ = Join({body_, bytes});
    return *this;
  }

  Bytes bytes() const { return Join({WithChecksum(header_), body_}); }

 private:
  static Bytes WithChecksum(Bytes bytes) {
    bytes.push_back(static_cast<uint8_t>(-std::accumulate(bytes.begin(), bytes.end(), 0)));
    return bytes;
  }

  void Start(Area area) { header_[area] = static_cast<uint8_t>(1 + body_.size() / 8); }

  Bytes header_ = {1, 0, 0, 0, 0, 0, 0};
  Bytes body_;
};

}  // namespace comprobe::test
