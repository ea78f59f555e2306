#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/persistence/iptstream.h"
#include "common/persistence/optstream.h"

namespace comprobe {

/// Lets `Persistent::Stream` list its members once for both directions:
///
///     Archive archive(stream, out);
///     archive.String(name_);
///     archive.Raw(retries_);
class Archive {
 public:
  Archive(ptstream& stream, bool out)
      : writer_(out ? &dynamic_cast<optstream&>(stream) : nullptr),
        reader_(out ? nullptr : &dynamic_cast<iptstream&>(stream)) {}

  /// The stream itself, for what differs by direction; null in the other direction.
  optstream* writer() const { return writer_; }
  iptstream* reader() const { return reader_; }

  /// An integer, an enumeration or an array of these, in its own width.
  template <WireValue T>
  void Raw(T& value) {
    if (writer_ != nullptr) return writer_->WriteRaw(value);
    value = reader_->ReadRaw<T>();
  }

  /// One byte; anything but 0 reads as true.
  void Flag(bool& flag) {
    uint8_t byte = flag ? 1 : 0;
    Raw(byte);
    flag = byte != 0;
  }

  void String(std::string& text) {
    writer_ != nullptr ? writer_->WriteString(text) : reader_->ReadString(text);
  }

  void Object(Persistent& object) {
    writer_ != nullptr ? writer_->WriteObject(object) : reader_->ReadObject(object);
  }

  /// Strings or objects held by value. Reading appends.
  template <typename T>
  void Vector(std::vector<T>& elements) {
    writer_ != nullptr ? writer_->WriteVector(elements) : reader_->ReadVector(elements);
  }

  /// A member that points to an object of some other owner, or is null.
  template <typename T>
  void Pointer(T*& member) {
    writer_ != nullptr ? writer_->WritePointer(member) : reader_->ReadPointer(member);
  }

  /// Owning pointers, none of them null. Reading appends.
  template <typename T>
  void OwnedVector(std::vector<std::unique_ptr<T>>& elements) {
    if (writer_ != nullptr) {
      writer_->WriteCount(elements.size());
      for (const auto& element : elements) writer_->WritePointer(element.get());
      return;
    }
    for (size_t left = reader_->ReadCount(); left > 0; --left) {
      elements.push_back(reader_->ReadOwned<T>());
    }
  }

 private:
  optstream* writer_;
  iptstream* reader_;
};

}  // namespace comprobe
