#include "sim/windows/companionlibrary.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace sim {
namespace {

std::string hex(uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

std::string property(const std::string& name, const std::string& value) {
  return "<property name=\"" + name + "\" value=\"" + value + "\"/>";
}

std::string structure(const std::string& description, const std::string& properties) {
  return "<structure description=\"" + description + "\">" + properties + "</structure>\n";
}

std::string describe(const CompanionLibrary::PciFunction& pci) {
  std::string properties = property("bus", std::to_string(pci.bus));
  properties += property("device", std::to_string(pci.device));
  properties += property("function", std::to_string(pci.function));
  properties += property("vendorID", hex(pci.vendorId, 4));
  properties += property("deviceID", hex(pci.deviceId, 4));
  properties += property("subVendorID", hex(pci.subVendorId, 4));
  properties += property("subsystemID", hex(pci.subsystemId, 4));
  properties += property("revisionID", hex(pci.revision, 2) + "h");
  properties += property("BAR0", hex(pci.bar0, 8));
  properties += property("ioPortBaseAddress0", hex(pci.ioPortBase, 4));
  if (pci.slot != 0) properties += property("slotNumber", std::to_string(pci.slot));
  return structure(pci.description, properties);
}

std::string describe(const CompanionLibrary::IpmiDevice& device) {
  return "<property value=\"" + device.name + "\" recordId=\"" + std::to_string(device.recordId) +
         "\"/>\n";
}

}  // namespace

CompanionLibrary::CompanionLibrary(Libraries& libraries)
    : library(libraries.Add("zirid_av.dll")),
      pciFunctions{
          {.description = "Host bridge", .vendorId = 0x7A01, .deviceId = 0x0001},
          {.description = "Network adapter",
           .bus = 3,
           .vendorId = 0x7A02,
           .deviceId = 0x0002,
           .slot = 1},
      } {
  Export<Summary::Pci>("PCISummary");
  Export<Summary::Ipmi>("IPMISummary");
  Export<Summary::PciSlots>("PCISlotSummary");
  Export<Summary::CimLogicalDevices>("CimLogicalDevices");
  library.exports.Add<&CompanionLibrary::InitializeTranslator>("InitializeLHWTranslator", this);
}

void CompanionLibrary::Force(Summary summary, std::optional<std::string> text) {
  forced_[summary] = std::move(text);
}

size_t CompanionLibrary::heldTexts() const {
  size_t count = 0;
  for (const auto& [summary, texts] : held_) count += texts.size();
  return count;
}

template <CompanionLibrary::Summary Kind>
void CompanionLibrary::Export(const std::string& name) {
  library.exports.Add<&CompanionLibrary::Get<Kind>>("Get" + name, this);
  library.exports.Add<&CompanionLibrary::FreeLast<Kind>>("FreeLast" + name + "Result", this);
}

template <CompanionLibrary::Summary Kind>
const char* CompanionLibrary::Get() {
  const std::optional<std::string> text = forced_.contains(Kind) ? forced_[Kind] : Describe(Kind);
  return text ? held_[Kind].emplace_back(*text).c_str() : nullptr;
}

template <CompanionLibrary::Summary Kind>
void CompanionLibrary::FreeLast() {
  std::deque<std::string>& texts = held_[Kind];
  if (texts.empty()) return;
  std::ranges::fill(texts.back(), '?');  // So that a late reader is found out.
  texts.pop_back();
}

uint8_t CompanionLibrary::InitializeTranslator(const char* path) {
  translatorPath_ = path;
  return 1;
}

std::string CompanionLibrary::Describe(Summary summary) const {
  std::string items;
  switch (summary) {
    case Summary::Pci:
      for (const PciFunction& pci : pciFunctions) items += describe(pci);
      return structure("PCI functions", items);
    case Summary::Ipmi:
      for (const IpmiDevice& device : ipmiDevices) items += describe(device);
      return structure("IPMI devices", items);
    case Summary::PciSlots:
      for (const PciFunction& pci : pciFunctions) {
        if (pci.slot != 0) items += describe(pci);
      }
      return structure("PCI slots", items);
    case Summary::CimLogicalDevices:
      break;
  }
  return structure("Logical devices", items);
}

}  // namespace sim
