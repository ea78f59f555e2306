#pragma once

#include <span>
#include <string>
#include <utility>

namespace comprobe {

/// Fills the placeholders "{0}", "{1}", ... of a pattern, which is safe to take from a catalogue.
class MessageFormatter {
 public:
  explicit MessageFormatter(std::string pattern) : pattern_(std::move(pattern)) {}
  virtual ~MessageFormatter() = default;

  /// A placeholder that names no argument stays as written. A backslash quotes the next character.
  /// An unclosed "{" and a final backslash are dropped.
  std::string Format(std::span<const std::string> arguments) const;

 private:
  std::string pattern_;
};

}  // namespace comprobe
