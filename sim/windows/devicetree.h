#pragma once

#include <windows.h>

#include <cfgmgr32.h>
#include <setupapi.h>

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/bytes.h"
#include "sim/ledger.h"
#include "sim/windows/faults.h"
#include "sim/windows/imports.h"

namespace sim {

/// A resource descriptor of the Configuration Manager.
struct Resource {
  RESOURCEID type;
  Bytes data;
};

Resource memoryRange(uint64_t first, uint64_t last);
Resource ioRange(uint64_t first, uint64_t last);
Resource dmaChannel(uint32_t channel);
Resource interruptLine(uint32_t line);

/// A device as Plug and Play knows it. What is left empty, it does not have.
struct DeviceNode {
  using Configuration = std::optional<std::vector<Resource>>;

  std::optional<std::string> friendlyName;
  std::optional<std::string> description;
  ULONG problem = 0;
  Configuration allocated;
  Configuration forced;
  Configuration boot;
};

/// The devices behind SetupAPI and the Configuration Manager, at first none. The ledger counts
/// "device set", "configuration" and "descriptor".
class DeviceTree {
 public:
  DeviceTree(FunctionTable& imports, Ledger& ledger);

  /// Adds a working device with this friendly name and these allocated resources.
  DeviceNode& Add(const std::string& name, std::vector<Resource> resources = {});

  /// In the order of enumeration.
  std::deque<DeviceNode> nodes;
  Faults faults;

 private:
  // What a configuration or descriptor handle stands for: a list, and how far it has been walked.
  struct Cursor {
    const std::vector<Resource>* resources;
    size_t next;
  };

  HDEVINFO GetClassDevs(const GUID* setupClass, const char* enumerator, HWND window, DWORD flags,
                        HDEVINFO existing, const char* machine, void* reserved);
  BOOL GetListDetail(HDEVINFO set, SP_DEVINFO_LIST_DETAIL_DATA_A* detail);
  BOOL EnumDeviceInfo(HDEVINFO set, DWORD index, SP_DEVINFO_DATA* device);
  BOOL GetProperty(HDEVINFO set, SP_DEVINFO_DATA* device, DWORD property, DWORD* type, BYTE* buffer,
                   DWORD size, DWORD* required);
  BOOL DestroyList(HDEVINFO set);

  CONFIGRET GetDeviceId(DEVINST instance, char* buffer, ULONG size, ULONG flags, HMACHINE machine);
  CONFIGRET GetStatus(ULONG* status, ULONG* problem, DEVINST instance, ULONG flags,
                      HMACHINE machine);
  CONFIGRET GetFirstConfiguration(LOG_CONF* configuration, DEVINST instance, ULONG which,
                                  HMACHINE machine);
  CONFIGRET FreeConfiguration(LOG_CONF configuration);
  CONFIGRET GetNextDescriptor(RES_DES* next, RES_DES current, RESOURCEID type, RESOURCEID* found,
                              ULONG flags, HMACHINE machine);
  CONFIGRET GetDataSize(ULONG* size, RES_DES descriptor, ULONG flags, HMACHINE machine);
  CONFIGRET GetData(RES_DES descriptor, void* buffer, ULONG size, ULONG flags, HMACHINE machine);
  CONFIGRET FreeDescriptor(RES_DES descriptor);

  bool Serves(const char* function, HDEVINFO set);
  const DeviceNode* FindNode(DEVINST instance) const;
  const Resource* FindDescriptor(RES_DES descriptor) const;
  DWORD_PTR OpenCursor(const char* kind, Cursor cursor);
  bool CloseCursor(const char* kind, DWORD_PTR handle);

  Ledger& ledger_;
  std::map<DWORD_PTR, Cursor> cursors_;
};

}  // namespace sim
