#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/bytes/byteview.h"
#include "common/files/files.h"
#include "common/persistence/persistent.h"
#include "common/persistence/ptstream.h"

namespace comprobe {

class PersistentByProxy;

/// Writes a state file. Objects are told apart by address, so each must stay where it is for as
/// long as the stream lives. A file that cannot be created or written is not reported.
class optstream final : public ptstream {
 public:
  explicit optstream(const std::string& path) : file_(openFile(path, "wb")) {}

  void WritePointer(Persistent* object);
  void WriteObject(Persistent& object);
  void WritePointerByProxy(PersistentByProxy* object);
  void WriteObjectByProxy(PersistentByProxy& object);

  void WriteString(std::string_view text);
  void WriteCString(const char* text) { WriteString(text); }
  void WriteBytes(ByteView bytes);

  template <WireValue T>
  void WriteRaw(const T& value) {
    WriteBytes(bytesOf(value));
  }

  /// The element count that starts a vector.
  void WriteCount(size_t count) { WriteRaw<uint64_t>(count); }

  /// A vector of strings or of objects held by value.
  template <typename T>
  void WriteVector(std::vector<T>& elements) {
    WriteCount(elements.size());
    for (T& element : elements) {
      if constexpr (std::is_base_of_v<Persistent, T>) {
        WriteObject(element);
      } else {
        WriteString(element);
      }
    }
  }

 private:
  void Write(StreamTag firstOccurrence, const Persistent& key, Persistent& object);

  File file_;
  std::map<const Persistent*, uint32_t> indexes_;
};

}  // namespace comprobe
