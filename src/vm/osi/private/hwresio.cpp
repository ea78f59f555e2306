#include "vm/osi/private/hwresio.h"

#include <cinttypes>
#include <map>
#include <memory>

#include "common/text/format.h"
#include "common/text/strings.h"
#include "common/text/translator.h"
#include "common/threads/mutex.h"
#include "common/xml/vocabulary.h"

namespace comprobe {
namespace {

// The viewer by index.

std::unique_ptr<VHardwareResourceViewer>& theViewer() {
  static std::unique_ptr<VHardwareResourceViewer> viewer;
  return viewer;
}

template <typename T>
const T* itemAt(const CheckedPtrArray<T>& items, int32_t index) {
  const auto position = static_cast<uint32_t>(index);  // A negative index becomes too large.
  return position < items.GetCount() ? items.At(position).get() : nullptr;
}

const HardwareResourceDevice* deviceAt(int32_t index) {
  const VHardwareResourceViewer* viewer = InitHardwareResourceViewer();
  return viewer != nullptr ? itemAt(viewer->devices(), index) : nullptr;
}

template <typename T>
using DeviceList = CheckedPtrArray<T> HardwareResourceDevice::*;

template <typename T>
int32_t countOf(int32_t device, DeviceList<T> list) {
  const HardwareResourceDevice* record = deviceAt(device);
  return record != nullptr ? static_cast<int32_t>((record->*list).GetCount()) : 0;
}

template <typename T>
bool copyItem(int32_t device, DeviceList<T> list, int32_t index, T& copy) {
  const HardwareResourceDevice* record = deviceAt(device);
  const T* item = record != nullptr ? itemAt(record->*list, index) : nullptr;
  if (item != nullptr) copy = *item;
  return item != nullptr;
}

// Captions.

Mutex& captionMutex() {
  static Mutex mutex;
  return mutex;
}

std::string_view captionOf(std::string_view name) {
  const MutexLock lock(captionMutex());
  static const std::map<std::string_view, std::string_view> captions{
      {"class", "Class"},
      {"bus", "Bus"},
      {"detached", "Detached"},
      {"driver", "Driver"},
      {"vendorId", "Vendor ID"},
      {"deviceId", "Device ID"},
      {"subVendorId", "Subvendor ID"},
      {"subDeviceId", "Subdevice ID"},
      {"pciType", "PCI Type"},
  };
  const auto entry = captions.find(name);
  return entry != captions.end() ? entry->second : name;
}

struct KindTexts {
  ResourceKind kind;
  const char* className;
  const char* caption;
  bool isRange;
};

constexpr KindTexts kKinds[] = {
    {ResourceKind::Irq, "IRQ", "IRQ", false},
    {ResourceKind::Dma, "DMA", "DMA", false},
    {ResourceKind::Io, "IO", "I/O", true},
    {ResourceKind::Memory, "MEM", "MEM", true},
};

const KindTexts* textsOf(ResourceKind kind) {
  for (const KindTexts& texts : kKinds) {
    if (texts.kind == kind) return &texts;
  }
  return nullptr;
}

// The summary.

void addFlag(XmlObject& element, const char* name, const char* caption, bool set) {
  AddSummaryProperty(element, name, vocab::flag, translate(caption), translate(set ? "Yes" : "No"));
}

void addResource(XmlObject& element, const HardwareResource& resource) {
  const KindTexts* texts = textsOf(resource.kind);
  if (texts == nullptr) return;

  const auto add = [&](const std::string& nameEnding, const std::string& value) {
    AddSummaryProperty(element, texts->className + nameEnding, texts->className,
                       HwResKindName(resource.kind), value);
  };
  if (texts->isRange) {
    const std::string start = stringPrintf("%04" PRIx64 "h", resource.start);
    const std::string end = stringPrintf("%04" PRIx64 "h", resource.end);
    add(start + end, start + "-" + end);
  } else {
    const std::string number = std::to_string(resource.number);
    add(number, number);
  }
}

void addDriver(XmlObject& element, const HardwareResourceDriver& driver) {
  if (equalsNoCase(driver.name, "Unknown")) return;
  AddSummaryProperty(element, driver.name, vocab::driver, translate("Driver"), driver.name)
      .SetAttribute(vocab::description, driver.description);
}

void addProperty(XmlObject& element, const HardwareResourceProperty& property) {
  constexpr size_t kMaxLength = 127;
  const std::string name = property.name.substr(0, kMaxLength);
  const std::string value = property.value.substr(0, kMaxLength);
  const std::string caption = GetResourceAttributeCaption(name);
  if (equalsNoCase(caption, "Driver") && equalsNoCase(value, "Unknown")) return;
  AddSummaryProperty(element, name, {}, caption, value);
}

XmlObject describeDevice(int32_t index, const HardwareResourceDevice& device) {
  XmlObject element = XmlObject::Named(vocab::structure);
  element.SetAttribute(vocab::name, stringPrintf("regDevice%u", static_cast<unsigned>(index)));
  element.SetAttribute(vocab::caption, device.name);
  if (device.systemDevice || device.phantomDevice) element.SetAttribute(vocab::techDetail, "1");

  addFlag(element, vocab::systemDevice, "System Device", device.systemDevice);
  addFlag(element, vocab::phantomDevice, "Phantom Device", device.phantomDevice);
  for (const auto& resource : device.resources) addResource(element, *resource);
  for (const auto& driver : device.drivers) addDriver(element, *driver);
  for (const auto& property : device.properties) addProperty(element, *property);
  return element;
}

XmlObject buildSummary() {
  XmlObject root = XmlObject::Named(vocab::structure);
  root.SetAttribute(vocab::name, vocab::osHWResources);
  root.SetAttribute(vocab::caption, translate("Operating System Hardware Resource Summary"));
  for (int32_t index = 0; const HardwareResourceDevice* device = deviceAt(index); ++index) {
    if (device->resources.GetCount() != 0 || device->drivers.GetCount() != 0) {
      root.AddChild(describeDevice(index, *device));
    }
  }
  return root;
}

}  // namespace

const XmlObject& HardwareResourceSummary() {
  static const XmlObject summary = buildSummary();
  return summary;
}

const std::string& GetHardwareResourceSummary() {
  static const std::string text = HardwareResourceSummary().ToString();
  return text;
}

XmlObject& AddSummaryProperty(XmlObject& parent, std::string_view name, std::string_view className,
                              std::string_view caption, std::string_view value, PropertyKind kind) {
  XmlObject& property = parent.AddChild(XmlObject::Named(vocab::property));
  property.SetAttribute(vocab::name, name);
  if (!className.empty()) property.SetAttribute(vocab::class_, className);
  property.SetAttribute(vocab::caption, caption);
  property.SetAttribute(vocab::value, value);
  property.MarkPropertyKind(kind);
  return property;
}

std::string GetResourceAttributeCaption(std::string_view name) {
  return translate(captionOf(name));
}

void createResourceCaptionMutex() { captionMutex(); }

VHardwareResourceViewer* InitHardwareResourceViewer() {
  if (!theViewer()) theViewer() = createHardwareResourceViewer();
  return theViewer().get();
}

bool HwResHaveViewer() { return InitHardwareResourceViewer() != nullptr; }

void HwResReleaseViewer() { theViewer().reset(); }

int32_t HwResGetDeviceCount() {
  const VHardwareResourceViewer* viewer = InitHardwareResourceViewer();
  return viewer != nullptr ? static_cast<int32_t>(viewer->devices().GetCount()) : 0;
}

int32_t HwResGetDeviceResourceCount(int32_t device) {
  return countOf(device, &HardwareResourceDevice::resources);
}

int32_t HwResGetDeviceDriverCount(int32_t device) {
  return countOf(device, &HardwareResourceDevice::drivers);
}

int32_t HwResGetDevicePropertyCount(int32_t device) {
  return countOf(device, &HardwareResourceDevice::properties);
}

bool HwResGetDevice(int32_t device, HardwareDeviceIdentity& identity) {
  const HardwareDeviceIdentity* record = deviceAt(device);
  if (record != nullptr) identity = *record;
  return record != nullptr;
}

bool HwResGetDeviceResource(int32_t device, int32_t index, HardwareResource& resource) {
  return copyItem(device, &HardwareResourceDevice::resources, index, resource);
}

bool HwResGetDeviceDriver(int32_t device, int32_t index, HardwareResourceDriver& driver) {
  return copyItem(device, &HardwareResourceDevice::drivers, index, driver);
}

bool HwResGetDeviceProperty(int32_t device, int32_t index, int32_t size, std::string& name,
                            std::string& value) {
  HardwareResourceProperty property;
  if (!copyItem(device, &HardwareResourceDevice::properties, index, property) || size < 1) {
    return false;
  }
  name = property.name.substr(0, size - 1);
  value = property.value.substr(0, size - 1);
  return true;
}

bool HwResFindDeviceProperty(int32_t device, int32_t size, std::string_view name,
                             std::string& value) {
  const HardwareResourceDevice* record = deviceAt(device);
  if (record == nullptr || size < 1) return false;
  for (const auto& property : record->properties) {
    if (!equalsNoCase(property->name, name)) continue;
    value = property->value.substr(0, size - 1);
    return true;
  }
  return false;
}

std::string HwResKindName(ResourceKind kind) {
  constexpr size_t kMaxLength = 32;
  const KindTexts* texts = textsOf(kind);
  return translate(texts != nullptr ? texts->caption : "Unknown").substr(0, kMaxLength);
}

}  // namespace comprobe
