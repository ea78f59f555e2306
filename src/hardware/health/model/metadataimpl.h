#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hardware/health/model/data.h"
#include "hardware/health/model/mapper.h"
#include "hardware/health/model/metadata.h"

namespace comprobe {

/// A type that makes its own values.
class PropertyFactory {
 public:
  /// An empty value, which refers to this type.
  virtual std::unique_ptr<Data> CreateData() const = 0;
  virtual ~PropertyFactory() = default;
};

class IntegerMetaDataImpl final : public IntegerMetaData, public PropertyFactory {
 public:
  IntegerMetaDataImpl(std::string name, int32_t minimum, int32_t maximum);

  std::string GetName() const override { return name_; }
  int32_t GetMinimum() const override { return minimum_; }
  int32_t GetMaximum() const override { return maximum_; }
  std::unique_ptr<Data> CreateData() const override;

 private:
  std::string name_;
  int32_t minimum_;
  int32_t maximum_;
};

struct EnumValue {
  std::string name;
  int32_t value;
};

class EnumMetaDataImpl final : public EnumMetaData, public PropertyFactory {
 public:
  EnumMetaDataImpl(std::string name, std::vector<EnumValue> values);

  std::string GetName() const override { return name_; }
  uint32_t GetCount() const override;
  std::string GetValueName(uint32_t index) const override;
  int32_t GetValue(uint32_t index) const override;
  uint32_t GetIndex(int32_t value) const override;
  std::unique_ptr<Data> CreateData() const override;

 private:
  std::string name_;
  std::vector<EnumValue> values_;
};

class StringMetaDataImpl final : public StringMetaData, public PropertyFactory {
 public:
  std::string GetName() const override { return "string"; }
  std::unique_ptr<Data> CreateData() const override;
};

class TimeStampMetaDataImpl final : public TimeStampMetaData, public PropertyFactory {
 public:
  std::string GetName() const override { return "timeStamp"; }
  std::unique_ptr<Data> CreateData() const override;
};

/// Owns the descriptions of its properties.
class StructMetaDataImpl final : public StructMetaData {
 public:
  explicit StructMetaDataImpl(std::string name);

  std::string GetName() const override { return name_; }
  std::unique_ptr<Data> CreateData() const override;
  uint32_t GetPropertyCount() const override;
  Enumeration<PropertyMetaData*> GetProperties() const override;
  PropertyMetaData* GetProperty(std::string_view name) const override;

  /// Replaces and deletes an earlier property of the same name.
  void AddProperty(std::unique_ptr<PropertyMetaDataInternal> property);

 private:
  std::string name_;
  std::map<std::string, std::unique_ptr<PropertyMetaData>, std::less<>> properties_;
};

/// Owns its mapper but not its type, and may be deleted after the type.
class PropertyMetaDataImpl final : public PropertyMetaDataInternal {
 public:
  PropertyMetaDataImpl(std::string name, const MetaData& type, std::unique_ptr<Mapper> mapper);

  const MetaData* GetType() const override { return type_; }
  std::string GetName() const override { return name_; }
  const Mapper* GetMapper() const override { return mapper_.get(); }

 private:
  const MetaData* type_;
  std::string name_;
  std::unique_ptr<Mapper> mapper_;
};

/// Lets many structure types list one description: each owns a proxy, and deleting a proxy does not
/// touch its target.
class DeletableProxy final : public PropertyMetaDataInternal {
 public:
  explicit DeletableProxy(const PropertyMetaDataInternal& target) : target_(&target) {}

  const MetaData* GetType() const override { return target_->GetType(); }
  std::string GetName() const override { return target_->GetName(); }
  const Mapper* GetMapper() const override { return target_->GetMapper(); }

 private:
  const PropertyMetaDataInternal* target_;
};

}  // namespace comprobe
