#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace comprobe {

/// A small client of Windows Management Instrumentation: connect, run a query, step through its
/// objects and read their properties. It belongs to the thread that made it, which it keeps in
/// COM's multithreaded apartment. Failures are results, never raised.
class WmiClass {
 public:
  /// An HRESULT.
  using Result = int32_t;
  static constexpr Result kOk = 0;
  static constexpr Result kNotConnected = 1;
  static constexpr Result kFailed = static_cast<Result>(0x80041001);

  /// The longest namespace, query or property name.
  static constexpr size_t kMaxTextLength = 1024;
  static constexpr size_t kUtf8BufferSize = 1024;

  /// Stays unconnected, holding nothing, when any step fails.
  explicit WmiClass(const std::string& wmiNamespace);
  WmiClass(const WmiClass&) = delete;
  WmiClass& operator=(const WmiClass&) = delete;
  virtual ~WmiClass();

  /// Runs a WQL query to its end, in place of any earlier one.
  Result ExecQuery(const std::string& query);

  /// Makes the query's next object the current one and answers 1; 0 when there is none.
  uint32_t Next();

  // Properties of the current object. One that is missing, null or of another type gives `kFailed`
  // and leaves the outputs as they are.

  /// These take an integer of any width, and narrow it.
  Result GetIntProperty(const std::string& name, int32_t& value);
  Result GetByteProperty(const std::string& name, uint8_t& value);

  /// Takes any array as one of bytes, and copies as many as fit; `copied` tells how many.
  Result GetBytesProperty(const std::string& name, std::span<uint8_t> destination, size_t& copied);

  /// Narrows as many elements of an integer array as fit. An empty array gives one value, 7.
  Result GetShortArray(const std::wstring& name, std::span<uint16_t> values);

  // The value that one of the first three getters fetched last, whether or not it suited them.

  /// 0 for a value that is no integer.
  uint8_t ValueAsByte() const;
  int16_t ValueAsShort() const;
  int32_t ValueAsInt() const;
  int64_t ValueAsInt64() const;

  /// The caller must know that the value is of this type.
  float ValueAsFloat() const;
  double ValueAsDouble() const;
  bool ValueAsBool() const;

  /// Answers the bytes written, with the terminator; 0 for a value that is no text or does not fit.
  int32_t ValueAsUtf8(std::span<char, kUtf8BufferSize> buffer) const;
  std::string ValueAsUtf8String() const;

  /// Copies one byte for each of an array's elements, as many as fit, and answers their count.
  size_t CopyValueArray(std::span<uint8_t> destination) const;

 private:
  struct State;

  bool Fetch(const std::string& name);

  std::unique_ptr<State> state_;
};

}  // namespace comprobe
