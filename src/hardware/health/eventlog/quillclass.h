#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "hardware/health/model/enumeration.h"
#include "hardware/health/model/metadata.h"

// The event log sorts its entries into classes, and within a class into record types.

namespace comprobe {

class QuillClass;

class QuillRecordType {
 public:
  /// Null until the record type is added to a class.
  virtual const QuillClass* GetClass() const = 0;
  virtual uint32_t GetCode() const = 0;

  /// The layout of its entries. The body's name is the record type's name.
  virtual StructMetaData* GetBody() const = 0;
  virtual ~QuillRecordType() = default;
};

class QuillClass {
 public:
  virtual int32_t GetNumber() const = 0;
  virtual std::string GetName() const = 0;
  virtual uint32_t GetRecordTypeCount() const = 0;

  /// In ascending order of their codes.
  virtual Enumeration<QuillRecordType*> GetRecordTypes() const = 0;

  /// Null for a code that the class does not have.
  virtual QuillRecordType* GetRecordType(uint32_t code) const = 0;
  virtual ~QuillClass() = default;
};

/// Owns its body.
class QuillRecordTypeImpl final : public QuillRecordType {
 public:
  QuillRecordTypeImpl(uint32_t code, std::unique_ptr<StructMetaData> body);

  const QuillClass* GetClass() const override { return class_; }
  uint32_t GetCode() const override { return code_; }
  StructMetaData* GetBody() const override { return body_.get(); }

  void SetClass(const QuillClass* owner) { class_ = owner; }

 private:
  uint32_t code_;
  std::unique_ptr<StructMetaData> body_;
  const QuillClass* class_ = nullptr;
};

/// Owns its record types.
class QuillClassImpl final : public QuillClass {
 public:
  QuillClassImpl(int32_t number, std::string name);
  QuillClassImpl(const QuillClassImpl&) = delete;
  QuillClassImpl& operator=(const QuillClassImpl&) = delete;

  int32_t GetNumber() const override { return number_; }
  std::string GetName() const override { return name_; }
  uint32_t GetRecordTypeCount() const override;
  Enumeration<QuillRecordType*> GetRecordTypes() const override;
  QuillRecordType* GetRecordType(uint32_t code) const override;

  /// Becomes the record type's class. Replaces and deletes an earlier one with the same code.
  void AddRecordType(std::unique_ptr<QuillRecordTypeImpl> recordType);

 private:
  int32_t number_;
  std::string name_;
  std::map<uint32_t, std::unique_ptr<QuillRecordType>> recordTypes_;
};

}  // namespace comprobe
