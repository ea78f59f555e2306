#include "common/persistence/iptstream.h"

#include <stdexcept>
#include <utility>

#include "common/files/files.h"
#include "common/persistence/classregistry.h"
#include "common/persistence/streamproxy.h"

namespace comprobe {
namespace {

// Room for the deepest XML tree inside the objects that hold it.
constexpr int kMaxNesting = 300;

constexpr const char* kInvalidTag = "Invalid byte value";
constexpr const char* kWrongClass = "Streamed object is of the wrong class";
constexpr const char* kEndOfFile = "Unexpected end of stream";
constexpr const char* kTooLarge = "State file is too large";
constexpr const char* kUnreadable = "State file cannot be read";

// The whole file, and never more than the limit: the path comes from the front end. A state file is
// small, and one read of it costs less than one for each field.
std::string readFile(const std::string& path) {
  const File file = openFile(path, "rb");
  if (!file) return {};
  WholeFile whole = readBoundedFile(file.get(), iptstream::kMaxFileBytes);
  if (whole.outcome == WholeFile::Outcome::TooLarge) throw std::runtime_error(kTooLarge);
  if (whole.outcome == WholeFile::Outcome::Unreadable) throw std::runtime_error(kUnreadable);
  return std::move(whole.bytes);
}

}  // namespace

iptstream::iptstream(const std::string& path)
    : bytes_(readFile(path)), rest_(ByteView::OfText(bytes_)) {}

void iptstream::ReadObjectByProxy(PersistentByProxy& object) {
  ReadByValue(object, object.proxy());
}

void iptstream::ReadString(std::string& text) {
  text.resize(RequireLeft(ReadRaw<uint32_t>()));
  ReadBytes({reinterpret_cast<uint8_t*>(text.data()), text.size()});
}

size_t iptstream::ReadCString(std::span<char> buffer) {
  std::string text;
  ReadString(text);
  if (text.size() > buffer.size()) Fail("Streamed text is too long for its buffer");
  return text.copy(buffer.data(), text.size());
}

void iptstream::ReadBytes(std::span<uint8_t> bytes) {
  RequireLeft(bytes.size());
  rest_ = rest_.Clip(rest_.CopyTo(bytes));
}

size_t iptstream::ReadCount() { return RequireLeft(ReadRaw<uint64_t>()); }

void iptstream::Fail(const std::string& message) { throw std::runtime_error(message); }

indexed_pointer* iptstream::ReadEntry(Key key, ClassTest isWanted) {
  const auto tag = ReadRaw<StreamTag>();
  if (tag == StreamTag::Null) return nullptr;
  if (tag == StreamTag::NewPointer) return &ReadNewEntry(key, isWanted);
  if (tag != StreamTag::Earlier) Fail(kInvalidTag);

  indexed_pointer& entry = ReadEarlierEntry();
  if (key == Key::Proxy) {
    const auto* proxy = dynamic_cast<const StreamProxy*>(&entry.key());
    if (proxy == nullptr) Fail("Indexed object pointer NULL");
    if (proxy->proxyOwner() == nullptr) Fail("PersistentByProxy proxyOwner is NULL");
  }
  if (!isWanted(entry.object())) Fail(kWrongClass);
  return &entry;
}

indexed_pointer& iptstream::ReadEarlierEntry() {
  const auto entry = entries_.find(ReadRaw<uint32_t>());
  if (entry == entries_.end() || !entry->second.storage().IsAlive()) {
    Fail("Indexed object not found.");
  }
  return entry->second;
}

indexed_pointer& iptstream::ReadNewEntry(Key key, ClassTest isWanted) {
  const auto index = ReadRaw<uint32_t>();
  std::string className;
  ReadString(className);
  const PersistentFactory factory = PersistentClassRegistry::Find(className);
  if (factory == nullptr) Fail("Attempting to stream unregistered class: " + className);

  std::unique_ptr<Persistent> object = factory();
  if (!object) Fail("Out of memory while streaming class: " + className);
  auto* byProxy = dynamic_cast<PersistentByProxy*>(object.get());
  if (!isWanted(*object) || (key == Key::Proxy && byProxy == nullptr)) Fail(kWrongClass);

  indexed_pointer& entry =
      AddEntry(index, *object, key == Key::Proxy ? byProxy->proxy() : *object, nullptr);
  entry.Keep(std::move(object));
  ReadMembers(entry);
  return entry;
}

indexed_pointer& iptstream::ReadByValue(Persistent& object, Persistent& key) {
  const auto tag = ReadRaw<StreamTag>();
  if (tag == StreamTag::NewByValue) {
    indexed_pointer& entry = AddEntry(ReadRaw<uint32_t>(), object, key, current_);
    ReadMembers(entry);
    return entry;
  }
  if (tag != StreamTag::Earlier) Fail(kInvalidTag);

  indexed_pointer& entry = ReadEarlierEntry();
  entry.Replace(object, key, storages_.emplace_back(StreamStorage{.container = current_}));
  return entry;
}

void iptstream::ReadTemporary(Persistent& object) {
  indexed_pointer& entry = ReadByValue(object, object);
  // The element is about to move, and a pointer that was read to it would be left behind.
  if (entry.IsReferenced() || entry.storage().pointedInto) Fail("Pointer to a vector element");
  entry.storage().destroyed = true;
}

void iptstream::ReadMembers(indexed_pointer& entry) {
  if (++nesting_ > kMaxNesting) Fail("Streamed objects are nested too deeply");
  StreamStorage* const outer = std::exchange(current_, &entry.storage());
  entry.object().Stream(*this, false, ReadRaw<int32_t>());
  entry.MarkComplete();
  current_ = outer;
  --nesting_;
}

indexed_pointer& iptstream::AddEntry(uint32_t index, Persistent& object, Persistent& key,
                                     StreamStorage* container) {
  StreamStorage& storage = storages_.emplace_back(StreamStorage{.container = container});
  const auto [entry, isNew] = entries_.try_emplace(index, object, key, storage);
  if (!isNew) Fail("Object index is used twice");
  return entry->second;
}

void iptstream::Point(PointerVariable variable, indexed_pointer* entry) {
  variable.Set(entry != nullptr ? &entry->object() : nullptr);
  if (entry != nullptr) entry->AddReference(variable, current_);
}

size_t iptstream::RequireLeft(uint64_t count) const {
  if (count > rest_.size()) Fail(kEndOfFile);
  return count;
}

void iptstream::RequireOwners() const {
  for (const auto& [index, entry] : entries_) {
    if (entry.IsUnowned()) Fail("Streamed object has no owner");
  }
}

}  // namespace comprobe
