#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "common/bytes/byteview.h"
#include "common/persistence/indexedpointer.h"
#include "common/persistence/persistent.h"
#include "common/persistence/ptstream.h"

namespace comprobe {

class PersistentByProxy;

/// Reads a state file, which may be cut or damaged: whatever does not fit raises
/// `std::runtime_error`, after which the stream is only to be destroyed. The file is read whole
/// when the stream is made; one that cannot be opened reads as empty. One larger than
/// `kMaxFileBytes` raises there, after no more than that has been read of it, and so does one that
/// opens but cannot be read, such as a pipe.
///
/// The stream keeps each object that it creates until `ReadOwned` hands it to its one owner, and
/// deletes those that never found one. So nothing leaks and nothing is freed twice, wherever the
/// reading ends.
class iptstream final : public ptstream {
 public:
  /// Fifteen times the largest graph saved anywhere, a benchmark tree of 4 MB; tests save 29 kB.
  static constexpr uint32_t kMaxFileBytes = 64 << 20;

  explicit iptstream(const std::string& path);

  /// Reads a file that holds one pointer, which is not null, and answers the whole graph.
  template <typename T>
  std::unique_ptr<T> ReadRoot() {
    std::unique_ptr<T> root = ReadOwned<T>();
    RequireOwners();
    return root;
  }

  /// Reads a pointer, which must not be null, whose reader becomes the object's owner.
  template <typename T>
  std::unique_ptr<T> ReadOwned() {
    indexed_pointer* entry = ReadEntry(Key::Object, isA<T>);
    if (entry == nullptr) Fail("Indexed object pointer NULL");
    return std::unique_ptr<T>(dynamic_cast<T*>(entry->Release(current_).release()));
  }

  /// Reads a pointer that does not own. `variable` may be set again by a later read, so it is a
  /// member of the object being read or outlives the stream.
  template <typename T>
  void ReadPointer(T*& variable) {
    Point(PointerVariable(variable), ReadEntry(Key::Object, isA<T>));
  }
  template <typename T>
  void ReadPointerByProxy(T*& variable) {
    Point(PointerVariable(variable), ReadEntry(Key::Proxy, isA<T>));
  }

  /// Reads and checks a pointer back to the caller's holder, which will set it. It is null or leads
  /// to an object still being read: objects made here could be chained beyond the nesting limit.
  template <typename T>
  void SkipPointer() {
    const indexed_pointer* entry = ReadEntry(Key::Object, isA<T>);
    if (entry != nullptr && entry->IsComplete()) Fail("Streamed object is not the holder");
  }

  /// Fills an object held by value.
  void ReadObject(Persistent& object) { ReadByValue(object, object); }
  void ReadObjectByProxy(PersistentByProxy& object);

  void ReadString(std::string& text);

  /// Reads a string into `buffer` without a terminator, and answers its length.
  size_t ReadCString(std::span<char> buffer);
  void ReadBytes(std::span<uint8_t> bytes);

  template <WireValue T>
  T ReadRaw() {
    static_assert(!std::is_same_v<T, bool>, "Not every byte is a bool.");
    T value;
    ReadBytes(writableBytesOf(value));
    return value;
  }

  /// The element count that starts a vector. It is at most the bytes left in the file.
  size_t ReadCount();

  /// Fills an element of a vector held by value, which the caller has put in its place. Later
  /// pointers cannot refer to it: the vector may move it.
  void ReadTemporary(Persistent& object);

  /// Appends a vector of strings or of objects held by value. Later pointers cannot refer to these.
  template <typename T>
  void ReadVector(std::vector<T>& elements) {
    for (size_t left = ReadCount(); left > 0; --left) {
      T element;
      if constexpr (std::is_base_of_v<Persistent, T>) {
        ReadTemporary(element);
      } else {
        ReadString(element);
      }
      elements.push_back(std::move(element));
    }
  }

 private:
  enum class Key { Object, Proxy };
  using ClassTest = bool (*)(const Persistent&);

  template <typename T>
  static bool isA(const Persistent& object) {
    return dynamic_cast<const T*>(&object) != nullptr;
  }

  [[noreturn]] static void Fail(const std::string& message);

  indexed_pointer* ReadEntry(Key key, ClassTest isWanted);
  indexed_pointer& ReadEarlierEntry();
  indexed_pointer& ReadNewEntry(Key key, ClassTest isWanted);
  indexed_pointer& ReadByValue(Persistent& object, Persistent& key);
  void ReadMembers(indexed_pointer& entry);
  indexed_pointer& AddEntry(uint32_t index, Persistent& object, Persistent& key,
                            StreamStorage* container);
  void Point(PointerVariable variable, indexed_pointer* entry);
  size_t RequireLeft(uint64_t count) const;
  void RequireOwners() const;

  std::string bytes_;
  ByteView rest_;  ///< What is still to be read of `bytes_`.
  std::deque<StreamStorage> storages_;
  std::map<uint32_t, indexed_pointer> entries_;
  StreamStorage* current_ = nullptr;  ///< The innermost object being read.
  int nesting_ = 0;
};

}  // namespace comprobe
