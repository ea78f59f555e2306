#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/persistence/persistent.h"
#include "common/xml/xmlobject.h"

namespace comprobe {

/// How a device is related to another.
class Interface final : public Persistent {
 public:
  static constexpr const char* kClassName = "Interface";

  enum class Role : int32_t { Parent = 0, Child = 1, Sibling = 2 };

  Interface() = default;
  Interface(std::string name, std::string caption, std::string description, Role role);

  /// The "interface" element. It has no "role" for a value that is none of the three.
  XmlObject ToXml() const;

  void Stream(ptstream& stream, bool out, int32_t version) override;
  Persistent* Assign(const Persistent& other) override { return assignFrom(*this, other); }
  const char* GetClassName() const override { return kClassName; }
  std::unique_ptr<Persistent> Clone() const override;

 private:
  std::string name_;
  std::string caption_;
  std::string description_;
  Role role_ = Role::Parent;
};

}  // namespace comprobe
