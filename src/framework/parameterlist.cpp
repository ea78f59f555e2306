#include "framework/parameterlist.h"

#include <algorithm>
#include <stdexcept>

#include "common/memory/allocation.h"
#include "common/persistence/archive.h"

namespace comprobe {

bool ParameterList::Contains(const Parameter& parameter) const {
  return std::ranges::find(parameters_, &parameter) != parameters_.end();
}

void ParameterList::ApplyXml(const XmlObject& command) const {
  for (Parameter* parameter : parameters_) {
    parameter->SetValue(command.GetAttribute(parameter->name()));
  }
}

XmlObject ParameterList::ToXml() const {
  XmlObject list;
  for (const Parameter* parameter : parameters_) list.AddChild(parameter->ToXml());
  return list;
}

void ParameterList::Stream(ptstream& stream, bool out, int32_t /*version*/) {
  const Archive archive(stream, out);
  if (out) {
    archive.writer()->WriteCount(parameters_.size());
    for (Parameter* parameter : parameters_) archive.writer()->WritePointer(parameter);
    return;
  }
  for (size_t left = archive.reader()->ReadCount(); left > 0; --left) {
    archive.reader()->ReadPointer(parameters_.emplace_back());
    if (parameters_.back() == nullptr) throw std::runtime_error("Streamed parameter is null");
  }
}

std::unique_ptr<Persistent> ParameterList::Clone() const {
  return makeOrNull<ParameterList>(*this);
}

}  // namespace comprobe
