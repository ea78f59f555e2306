#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "hardware/health/model/data.h"
#include "hardware/health/model/metadata.h"

// The implementations derive virtually from their interfaces, so that a sensor can be a
// `StructDataImpl` and offer a second interface that is itself a `StructData`.

namespace comprobe {

class IntegerDataImpl : public virtual IntegerData {
 public:
  explicit IntegerDataImpl(const MetaData& type) : type_(&type) {}

  const MetaData* GetType() const override { return type_; }
  std::string ToString() const override;
  int32_t GetValue() const override { return value_; }
  void SetValue(int32_t value) override { value_ = value; }

 private:
  const MetaData* type_;
  int32_t value_ = 0;
};

class EnumDataImpl final : public IntegerDataImpl {
 public:
  explicit EnumDataImpl(const EnumMetaData& type) : IntegerDataImpl(type) {}

  /// "ParseError" for a number that the type does not list.
  std::string ToString() const override;
};

class StringDataImpl final : public virtual StringData {
 public:
  explicit StringDataImpl(const StringMetaData& type) : type_(&type) {}

  const MetaData* GetType() const override { return type_; }
  std::string ToString() const override { return value_; }
  void SetValue(std::string value) override { value_ = std::move(value); }

 private:
  const MetaData* type_;
  std::string value_;
};

class TimeStampDataImpl final : public virtual TimeStampData {
 public:
  explicit TimeStampDataImpl(const TimeStampMetaData& type) : type_(&type) {}

  const MetaData* GetType() const override { return type_; }
  std::string ToString() const override;
  int32_t GetYear() const override { return year_; }
  int32_t GetMonth() const override { return month_; }
  int32_t GetDay() const override { return day_; }
  int32_t GetHour() const override { return hour_; }
  int32_t GetMinute() const override { return minute_; }
  void SetYear(int32_t year) override { year_ = year; }
  void SetMonth(int32_t month) override { month_ = month; }
  void SetDay(int32_t day) override { day_ = day; }
  void SetHour(int32_t hour) override { hour_ = hour; }
  void SetMinute(int32_t minute) override { minute_ = minute; }

 private:
  const MetaData* type_;
  int32_t year_ = 0;
  int32_t month_ = 0;
  int32_t day_ = 0;
  int32_t hour_ = 0;
  int32_t minute_ = 0;
};

/// Owns its value but not its description.
class PropertyDataImpl final : public virtual PropertyData {
 public:
  PropertyDataImpl(std::unique_ptr<Data> value, const PropertyMetaData& property)
      : value_(std::move(value)), property_(&property) {}

  Data* GetValue() const override { return value_.get(); }
  const PropertyMetaData* GetProperty() const override { return property_; }

 private:
  std::unique_ptr<Data> value_;
  const PropertyMetaData* property_;
};

/// Owns its members. It starts without any: see `CreateProperties` and `createStructData`.
class StructDataImpl : public virtual StructData {
 public:
  explicit StructDataImpl(const StructMetaData& type) : type_(&type) {}

  const MetaData* GetType() const override { return type_; }
  std::string ToString() const override { return {}; }
  Enumeration<PropertyData*> GetProperties() const override;
  PropertyData* GetProperty(std::string_view name) const override;

  /// Replaces and deletes an earlier member with the same description.
  virtual void AddProperty(const PropertyMetaData& property, std::unique_ptr<PropertyData> value);

  /// Adds an empty member for each property of `type`, nested structures to any depth.
  void CreateProperties(const StructMetaData& type);

 protected:
  /// For a subclass that builds its own type, and then sets it.
  StructDataImpl() = default;
  void SetType(const StructMetaData& type) { type_ = &type; }

 private:
  std::map<const PropertyMetaData*, std::unique_ptr<PropertyData>> properties_;
  const StructMetaData* type_ = nullptr;
};

/// A value of `type` with all its members, each 0 or empty.
std::unique_ptr<StructDataImpl> createStructData(const StructMetaData& type);

}  // namespace comprobe
