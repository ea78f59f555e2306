#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hardware/health/model/enumeration.h"
#include "hardware/health/model/metadata.h"

// Decoded values. A value refers to its type and never owns it; it must not be used once the type
// is gone, but may still be deleted. No setter checks a range.

namespace comprobe {

class Data {
 public:
  virtual const MetaData* GetType() const = 0;
  virtual std::string ToString() const = 0;
  virtual ~Data() = default;
};

/// A number, whose text is signed decimal, or an enumeration value, whose text is its name.
class IntegerData : public virtual Data {
 public:
  virtual int32_t GetValue() const = 0;
  virtual void SetValue(int32_t value) = 0;
};

class StringData : public virtual Data {
 public:
  virtual void SetValue(std::string value) = 0;
};

/// A full year, a month from 1, and the time to the minute. Its text reads "1/23/2013 14:05\n".
class TimeStampData : public virtual Data {
 public:
  virtual int32_t GetYear() const = 0;
  virtual int32_t GetMonth() const = 0;
  virtual int32_t GetDay() const = 0;
  virtual int32_t GetHour() const = 0;
  virtual int32_t GetMinute() const = 0;
  virtual void SetYear(int32_t year) = 0;
  virtual void SetMonth(int32_t month) = 0;
  virtual void SetDay(int32_t day) = 0;
  virtual void SetHour(int32_t hour) = 0;
  virtual void SetMinute(int32_t minute) = 0;
};

/// One member of a structure value.
class PropertyData {
 public:
  /// Null when the property's type is of no known kind.
  virtual Data* GetValue() const = 0;
  virtual const PropertyMetaData* GetProperty() const = 0;
  virtual ~PropertyData() = default;
};

/// Named members. Its own text is empty.
class StructData : public virtual Data {
 public:
  /// In no fixed order.
  virtual Enumeration<PropertyData*> GetProperties() const = 0;

  /// The member of exactly that name, or null.
  virtual PropertyData* GetProperty(std::string_view name) const = 0;
};

/// The number in the member `name`, if there is such a member and it holds a number.
inline std::optional<int32_t> integerProperty(const StructData& data, std::string_view name) {
  const PropertyData* property = data.GetProperty(name);
  if (property == nullptr) return std::nullopt;
  const auto* integer = dynamic_cast<const IntegerData*>(property->GetValue());
  if (integer == nullptr) return std::nullopt;
  return integer->GetValue();
}

/// The number in a member that `data` is known to have.
inline int32_t numberOf(const StructData& data, std::string_view name) {
  return integerProperty(data, name).value_or(0);
}

}  // namespace comprobe
