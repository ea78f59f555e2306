#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "common/persistence/persistent.h"

namespace comprobe {

/// A name and its value, which is held decoded.
class XmlAttribute final : public Persistent {
 public:
  static constexpr const char* kClassName = "XmlAttribute";

  XmlAttribute() = default;
  XmlAttribute(std::string_view name, std::string_view value) : name_(name), value_(value) {}

  const std::string& name() const { return name_; }
  const std::string& value() const { return value_; }

  void SetValue(std::string_view value) { value_ = value; }

  /// Two's complement in lower case without a prefix for base 8 or 16, else decimal.
  void SetValue(int32_t value, int base);

  /// Six significant digits.
  void SetValue(double value);

  /// Writes name="value" with the value escaped; nothing when the name is empty.
  std::ostream& Write(std::ostream& stream) const;
  void AppendTo(std::string& out) const;

  void Stream(ptstream& stream, bool out, int32_t version) override;
  Persistent* Assign(const Persistent& other) override { return assignFrom(*this, other); }
  const char* GetClassName() const override { return kClassName; }
  std::unique_ptr<Persistent> Clone() const override;

 private:
  std::string name_;
  std::string value_;
};

/// Most elements hold no more attributes than this: a "property" has its name, caption and value,
/// and often two more. A list makes room for that many at its first.
inline constexpr size_t kUsualAttributeCount = 5;

/// Orders attributes by name without regard to case.
bool nameLess(const XmlAttribute& a, const XmlAttribute& b);

}  // namespace comprobe
