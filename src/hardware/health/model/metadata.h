#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "hardware/health/model/enumeration.h"

// The types with which event-log records and sensors describe their own data: integer, enumeration,
// string, time stamp and structure. A type is made once and from then on only read.

namespace comprobe {

class Data;
class Mapper;

class MetaData {
 public:
  /// Names are for people and need not be unique: a type is identified by its address.
  virtual std::string GetName() const = 0;

  /// An empty value, which refers to this type; a structure's has its members, empty too. A type
  /// of no known kind has none.
  virtual std::unique_ptr<Data> CreateData() const;
  virtual ~MetaData() = default;
};

/// The bounds only describe the type: no value is checked against them.
class IntegerMetaData : public virtual MetaData {
 public:
  virtual int32_t GetMinimum() const = 0;

  /// -1 for an unsigned 32-bit type.
  virtual int32_t GetMaximum() const = 0;
};

/// An ordered list of named numbers.
class EnumMetaData : public virtual MetaData {
 public:
  static constexpr uint32_t kNoIndex = UINT32_MAX;

  virtual uint32_t GetCount() const = 0;

  /// "ParseError" and 0 for an index outside the list.
  virtual std::string GetValueName(uint32_t index) const = 0;
  virtual int32_t GetValue(uint32_t index) const = 0;

  /// The first position that holds `value`, or `kNoIndex`.
  virtual uint32_t GetIndex(int32_t value) const = 0;
};

class StringMetaData : public virtual MetaData {};

class TimeStampMetaData : public virtual MetaData {};

/// The description of one member of a structure.
class PropertyMetaData {
 public:
  virtual const MetaData* GetType() const = 0;
  virtual std::string GetName() const = 0;
  virtual ~PropertyMetaData() = default;
};

/// A description that also knows where its member lies in raw bytes. Every description is one.
class PropertyMetaDataInternal : public PropertyMetaData {
 public:
  virtual const Mapper* GetMapper() const = 0;
};

class StructMetaData : public virtual MetaData {
 public:
  virtual uint32_t GetPropertyCount() const = 0;

  /// In ascending order of their names.
  virtual Enumeration<PropertyMetaData*> GetProperties() const = 0;

  /// The property of exactly that name, or null.
  virtual PropertyMetaData* GetProperty(std::string_view name) const = 0;
};

}  // namespace comprobe
