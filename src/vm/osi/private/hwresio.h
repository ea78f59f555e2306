#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/xml/xmlobject.h"
#include "vm/osi/hardwareresource.h"
#include "vm/osi/resourceviewer.h"

// The machine's hardware resources as they were when they were first asked for. One thread at a
// time may use these functions.

namespace comprobe {

/// An XML document with a "structure" for each device that has resources or drivers:
///
///     <structure name="regDevice7" caption="Communications Port (COM1)">
///       <property name="systemDevice" class="flag" caption="System Device" value="No"/>
///       <property name="phantomDevice" class="flag" caption="Phantom Device" value="No"/>
///       <property name="IO03f8h03ffh" class="IO" caption="I/O" value="03f8h-03ffh"/>
///       <property name="IRQ4" class="IRQ" caption="IRQ" value="4"/>
///     </structure>
///
/// It is built once per process.
const XmlObject& HardwareResourceSummary();

/// The summary's text. Nothing in this library calls it: it is what the runtime offers other test
/// components, and it stays.
const std::string& GetHardwareResourceSummary();

/// Appends and answers a "property" element; an empty class is left out.
XmlObject& AddSummaryProperty(XmlObject& parent, std::string_view name, std::string_view className,
                              std::string_view caption, std::string_view value,
                              PropertyKind kind = PropertyKind::Plain);

/// The translated caption of a device property; the translated name when it has none.
std::string GetResourceAttributeCaption(std::string_view name);

/// Builds the mutex of the table of captions. A row of the load-time list.
void createResourceCaptionMutex();

/// The process's viewer, made on first use. Null only when memory is short.
VHardwareResourceViewer* InitHardwareResourceViewer();
bool HwResHaveViewer();

/// The next query takes a new snapshot. The summary stays as it is.
void HwResReleaseViewer();

// The viewer by index. An index that is out of range gives 0 or false.

int32_t HwResGetDeviceCount();
int32_t HwResGetDeviceResourceCount(int32_t device);
int32_t HwResGetDeviceDriverCount(int32_t device);
int32_t HwResGetDevicePropertyCount(int32_t device);

bool HwResGetDevice(int32_t device, HardwareDeviceIdentity& identity);
bool HwResGetDeviceResource(int32_t device, int32_t index, HardwareResource& resource);
bool HwResGetDeviceDriver(int32_t device, int32_t index, HardwareResourceDriver& driver);

/// These cut their texts to `size` - 1 characters, and answer false for a size below 1. The search
/// is without regard to case.
bool HwResGetDeviceProperty(int32_t device, int32_t index, int32_t size, std::string& name,
                            std::string& value);
bool HwResFindDeviceProperty(int32_t device, int32_t size, std::string_view name,
                             std::string& value);

/// The translated caption of a kind of resource, of at most 32 characters.
std::string HwResKindName(ResourceKind kind);

}  // namespace comprobe
