#include "framework/interface.h"

#include <utility>

#include "common/memory/allocation.h"
#include "common/persistence/archive.h"
#include "common/xml/vocabulary.h"

namespace comprobe {
namespace {

constexpr std::pair<Interface::Role, const char*> kRoleNames[] = {
    {Interface::Role::Parent, vocab::parent},
    {Interface::Role::Child, vocab::child},
    {Interface::Role::Sibling, vocab::sibling},
};

}  // namespace

Interface::Interface(std::string name, std::string caption, std::string description, Role role)
    : name_(std::move(name)),
      caption_(std::move(caption)),
      description_(std::move(description)),
      role_(role) {}

XmlObject Interface::ToXml() const {
  XmlObject element = XmlObject::Named(vocab::interface_);
  element.SetAttribute(vocab::name, name_);
  element.SetAttribute(vocab::caption, caption_);
  element.SetAttribute(vocab::description, description_);
  for (const auto& [role, name] : kRoleNames) {
    if (role == role_) element.SetAttribute(vocab::role, name);
  }
  return element;
}

void Interface::Stream(ptstream& stream, bool out, int32_t /*version*/) {
  Archive archive(stream, out);
  archive.String(name_);
  archive.String(caption_);
  archive.String(description_);
  archive.Raw(role_);
}

std::unique_ptr<Persistent> Interface::Clone() const { return makeOrNull<Interface>(*this); }

}  // namespace comprobe
