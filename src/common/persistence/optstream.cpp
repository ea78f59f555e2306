#include "common/persistence/optstream.h"

#include "common/persistence/streamproxy.h"

namespace comprobe {

void optstream::WritePointer(Persistent* object) {
  if (object == nullptr) return WriteRaw(StreamTag::Null);
  Write(StreamTag::NewPointer, *object, *object);
}

void optstream::WriteObject(Persistent& object) { Write(StreamTag::NewByValue, object, object); }

void optstream::WritePointerByProxy(PersistentByProxy* object) {
  if (object == nullptr) return WriteRaw(StreamTag::Null);
  Write(StreamTag::NewPointer, object->proxy(), *object);
}

void optstream::WriteObjectByProxy(PersistentByProxy& object) {
  Write(StreamTag::NewByValue, object.proxy(), object);
}

void optstream::WriteString(std::string_view text) {
  WriteRaw(static_cast<uint32_t>(text.size()));
  WriteBytes(ByteView::OfText(text));
}

void optstream::WriteBytes(ByteView bytes) {
  if (file_ && !bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file_.get());
}

void optstream::Write(StreamTag firstOccurrence, const Persistent& key, Persistent& object) {
  const auto [entry, isNew] = indexes_.try_emplace(&key, static_cast<uint32_t>(indexes_.size()));
  WriteRaw(isNew ? firstOccurrence : StreamTag::Earlier);
  WriteRaw(entry->second);
  if (!isNew) return;

  if (firstOccurrence == StreamTag::NewPointer) WriteCString(object.GetClassName());
  WriteRaw(object.GetVersion());
  object.Stream(*this, true, 0);
}

}  // namespace comprobe
