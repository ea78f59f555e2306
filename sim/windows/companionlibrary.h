#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/windows/libraries.h"

namespace sim {

/// The hardware-information library "zirid_av.dll", which describes the machine in XML summaries.
class CompanionLibrary {
 public:
  enum class Summary { Pci, Ipmi, PciSlots, CimLogicalDevices };

  struct PciFunction {
    std::string description;
    uint8_t bus = 0;
    uint8_t device = 0;
    uint8_t function = 0;
    uint16_t vendorId = 0;
    uint16_t deviceId = 0;
    uint16_t subVendorId = 0;
    uint16_t subsystemId = 0;
    uint8_t revision = 0;
    uint32_t bar0 = 0;
    uint16_t ioPortBase = 0;

    /// 0 for a function on the system board.
    int slot = 0;
  };

  struct IpmiDevice {
    std::string name;
    int recordId = 0;
  };

  explicit CompanionLibrary(Libraries& libraries);

  /// From now on the summary is `text`, whatever the machine holds. Nothing is a null pointer.
  void Force(Summary summary, std::optional<std::string> text);

  /// How many texts were handed out and not released.
  size_t heldTexts() const;

  /// What the library's translator was started with.
  const std::string& translatorPath() const { return translatorPath_; }

  Library& library;

  /// A host bridge and a network adapter in slot 1, and what other models add.
  std::vector<PciFunction> pciFunctions;
  std::vector<IpmiDevice> ipmiDevices;

 private:
  template <Summary Kind>
  void Export(const std::string& name);
  template <Summary Kind>
  const char* Get();
  template <Summary Kind>
  void FreeLast();
  uint8_t InitializeTranslator(const char* path);

  std::string Describe(Summary summary) const;

  std::map<Summary, std::optional<std::string>> forced_;
  std::map<Summary, std::deque<std::string>> held_;
  std::string translatorPath_;
};

}  // namespace sim
