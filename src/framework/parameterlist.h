#pragma once

#include <deque>
#include <memory>

#include "common/persistence/persistent.h"
#include "common/xml/xmlobject.h"
#include "framework/parameter.h"

namespace comprobe {

/// Points to parameters that live elsewhere, as a rule in a test. So does a copy of the list, and
/// neither may be used once they are gone.
class ParameterList final : public Persistent {
 public:
  static constexpr const char* kClassName = "ParameterList";

  /// Appends the parameter, even when it is in the list already.
  void Add(Parameter& parameter) { parameters_.push_back(&parameter); }
  bool Contains(const Parameter& parameter) const;

  /// Sets each parameter from the attribute of its name, or to its default. The first that raises
  /// ends the walk.
  void ApplyXml(const XmlObject& command) const;

  /// An element without a name, so that the parameters' elements stand directly in its holder.
  XmlObject ToXml() const;

  void Stream(ptstream& stream, bool out, int32_t version) override;
  Persistent* Assign(const Persistent& other) override { return assignFrom(*this, other); }
  const char* GetClassName() const override { return kClassName; }
  std::unique_ptr<Persistent> Clone() const override;

 private:
  std::deque<Parameter*> parameters_;  // A reader holds on to the address of each pointer.
};

}  // namespace comprobe
