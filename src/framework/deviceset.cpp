/*
 * Keeps devices sorted and unique by a natural comparison of their names.
 */
#include "framework/deviceset.h"

#include "common/text/strings.h"

namespace comprobe {

bool DeviceSet::ByName::Less(const Device& a, const Device& b) {
  return naturalCompare(a.name(), b.name()) < 0;
}

std::pair<DeviceSet::Iterator, bool> DeviceSet::Insert(std::unique_ptr<Device>&& device) {
  if (!device) return {end(), false};
  const auto namesake = devices_.find(device);
  // Checked before the move, so a refused device remains in the caller's pointer.
  if (namesake != end()) return {namesake, false};
  return devices_.insert(std::move(device));
}

Device* DeviceSet::Find(const Device& probe) const {
  const auto found = devices_.find(&probe);
  return found != end() ? found->get() : nullptr;
}

// Erasing from the front fixes the order of destruction, which the set's own clear does not
// promise.
void DeviceSet::Clear() {
  while (!devices_.empty()) devices_.erase(begin());
}

}  // namespace comprobe
