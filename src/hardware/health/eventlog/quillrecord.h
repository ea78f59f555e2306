#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "hardware/health/eventlog/quillclass.h"
#include "hardware/health/model/data.h"

namespace comprobe {

/// One decoded entry of the event log.
class QuillRecord {
 public:
  /// A number for the record's holder to use; -1 until it is set.
  virtual int32_t GetMark() const = 0;

  /// The number under which the log keeps the entry.
  virtual int32_t GetId() const = 0;

  /// A member for each property of the record type's body.
  virtual StructData* GetData() const = 0;
  virtual const QuillRecordType* GetRecordType() const = 0;
  virtual ~QuillRecord() = default;
};

/// Owns its data but not its record type.
class QuillRecordImpl final : public virtual QuillRecord {
 public:
  QuillRecordImpl(const QuillRecordType& recordType, std::unique_ptr<StructData> data, int32_t id)
      : id_(id), recordType_(&recordType), data_(std::move(data)) {}

  int32_t GetMark() const override { return mark_; }
  int32_t GetId() const override { return id_; }
  StructData* GetData() const override { return data_.get(); }
  const QuillRecordType* GetRecordType() const override { return recordType_; }

  void SetMark(int32_t mark) { mark_ = mark; }

 private:
  int32_t mark_ = -1;
  int32_t id_;
  const QuillRecordType* recordType_;
  std::unique_ptr<StructData> data_;
};

}  // namespace comprobe
