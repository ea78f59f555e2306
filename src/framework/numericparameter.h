#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/parameter.h"

namespace comprobe {

class StringTokenizer;

/// A whole number within bounds. It exists for `int` alone.
///
/// The front end may write the value as an expression, whose grammar it relies on:
///  - A term is a decimal number, one followed by "K", "M" or "G", "0x" and a hexadecimal number,
///    "MIN", "MAX", or an expression in parentheses. A number ends at its first other character;
///    one that cannot be read, or is too large, is 0.
///  - "*" and "/" go from left to right; "+" and "-" take all that follows, so 10-2-3 is 11.
///  - An operator at either end is ignored, and of several in a row the last counts: -5 is 5.
///  - Blanks are ignored, and arithmetic wraps.
template <typename T>
class NumericParameter final : public Parameter {
 public:
  /// The most groups, "+" and "-" that a term may lie within or behind.
  static constexpr int kMaxLevels = 256;

  /// `maximum` applies only when it is above `minimum`. The value stays as it is.
  void Setup(std::string name, std::string caption, std::string description, T defaultValue,
             T minimum, T maximum);

  T value() const { return value_; }

  /// The empty text gives the default, whatever the bounds. Of the texts that come to 0 only "0" is
  /// accepted, because 0 is also what an unreadable one comes to.
  void SetValue(const std::string& text) override;

  /// These raise `FrontendError` for a division by zero, an open parenthesis or too many levels.
  T Evaluate(std::string text, int level = 0) const;

  /// Takes the rest of a parenthesised group from `tokenizer`.
  T EvaluateTerm(std::string_view token, StringTokenizer& tokenizer, int level = 0) const;

  XmlObject ToXml() const override;
  std::string DefaultValueText() const override { return defaultText_; }
  std::string TypeName() const override;

  void Stream(ptstream& stream, bool out, int32_t version) override;
  Persistent* Assign(const Persistent& other) override { return assignFrom(*this, other); }

  /// The class is not registered, so it can be restored by value only.
  const char* GetClassName() const override { return "NumericParameter < T >"; }
  std::unique_ptr<Persistent> Clone() const override;

 private:
  void UpdateDefaultText() { defaultText_ = std::to_string(default_); }

  T value_ = 0;
  T default_ = 0;
  T minimum_ = 0;
  T maximum_ = 0;
  std::string defaultText_ = "0";
};

extern template class NumericParameter<int>;

}  // namespace comprobe
