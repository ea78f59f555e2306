#include "sim/windows/devicetree.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "sim/windows/real.h"

namespace sim {
namespace {

constexpr const char* kDeviceSet = "device set";
constexpr const char* kConfiguration = "configuration";
constexpr const char* kDescriptor = "descriptor";

template <typename Descriptor>
Resource describe(RESOURCEID type, const Descriptor& descriptor) {
  Bytes data(sizeof(descriptor));
  std::memcpy(data.data(), &descriptor, data.size());
  return {type, std::move(data)};
}

}  // namespace

Resource memoryRange(uint64_t first, uint64_t last) {
  return describe(ResType_Mem, MEM_DES{.MD_Alloc_Base = first, .MD_Alloc_End = last});
}

Resource ioRange(uint64_t first, uint64_t last) {
  return describe(ResType_IO, IO_DES{.IOD_Alloc_Base = first, .IOD_Alloc_End = last});
}

Resource dmaChannel(uint32_t channel) {
  return describe(ResType_DMA, DMA_DES{.DD_Alloc_Chan = channel});
}

Resource interruptLine(uint32_t line) {
  return describe(ResType_IRQ, IRQ_DES{.IRQD_Alloc_Num = line});
}

DeviceTree::DeviceTree(FunctionTable& imports, Ledger& ledger) : ledger_(ledger) {
  imports.Add<&DeviceTree::GetClassDevs>("SetupDiGetClassDevsExA", this);
  imports.Add<&DeviceTree::GetListDetail>("SetupDiGetDeviceInfoListDetailA", this);
  imports.Add<&DeviceTree::EnumDeviceInfo>("SetupDiEnumDeviceInfo", this);
  imports.Add<&DeviceTree::GetProperty>("SetupDiGetDeviceRegistryPropertyA", this);
  imports.Add<&DeviceTree::DestroyList>("SetupDiDestroyDeviceInfoList", this);
  imports.Add<&DeviceTree::GetDeviceId>("CM_Get_Device_ID_ExA", this);
  imports.Add<&DeviceTree::GetStatus>("CM_Get_DevNode_Status_Ex", this);
  imports.Add<&DeviceTree::GetFirstConfiguration>("CM_Get_First_Log_Conf_Ex", this);
  imports.Add<&DeviceTree::FreeConfiguration>("CM_Free_Log_Conf_Handle", this);
  imports.Add<&DeviceTree::GetNextDescriptor>("CM_Get_Next_Res_Des_Ex", this);
  imports.Add<&DeviceTree::GetDataSize>("CM_Get_Res_Des_Data_Size_Ex", this);
  imports.Add<&DeviceTree::GetData>("CM_Get_Res_Des_Data_Ex", this);
  imports.Add<&DeviceTree::FreeDescriptor>("CM_Free_Res_Des_Handle", this);
}

DeviceNode& DeviceTree::Add(const std::string& name, std::vector<Resource> resources) {
  return nodes.emplace_back(DeviceNode{.friendlyName = name, .allocated = std::move(resources)});
}

HDEVINFO DeviceTree::GetClassDevs(const GUID* /*setupClass*/, const char* /*enumerator*/,
                                  HWND /*window*/, DWORD flags, HDEVINFO /*existing*/,
                                  const char* /*machine*/, void* /*reserved*/) {
  if (faults.Strikes("SetupDiGetClassDevsExA")) return INVALID_HANDLE_VALUE;
  if (flags != (DIGCF_PRESENT | DIGCF_ALLCLASSES)) {
    return failWith(ERROR_INVALID_FLAGS, INVALID_HANDLE_VALUE);
  }
  return ledger_.Open(kDeviceSet);
}

BOOL DeviceTree::GetListDetail(HDEVINFO set, SP_DEVINFO_LIST_DETAIL_DATA_A* detail) {
  if (!Serves("SetupDiGetDeviceInfoListDetailA", set)) return FALSE;
  if (detail->cbSize != sizeof(*detail)) return failWith(ERROR_INVALID_USER_BUFFER);
  *detail = {.cbSize = sizeof(*detail)};
  return TRUE;
}

BOOL DeviceTree::EnumDeviceInfo(HDEVINFO set, DWORD index, SP_DEVINFO_DATA* device) {
  if (!Serves("SetupDiEnumDeviceInfo", set)) return FALSE;
  if (device->cbSize != sizeof(*device)) return failWith(ERROR_INVALID_USER_BUFFER);
  if (index >= nodes.size()) return failWith(ERROR_NO_MORE_ITEMS);
  device->DevInst = index + 1;
  return TRUE;
}

BOOL DeviceTree::GetProperty(HDEVINFO set, SP_DEVINFO_DATA* device, DWORD property, DWORD* type,
                             BYTE* buffer, DWORD size, DWORD* required) {
  if (!Serves("SetupDiGetDeviceRegistryPropertyA", set)) return FALSE;
  const DeviceNode* node = FindNode(device->DevInst);
  if (node == nullptr) return failWith(ERROR_INVALID_PARAMETER);

  std::optional<std::string> text;
  if (property == SPDRP_FRIENDLYNAME) text = node->friendlyName;
  if (property == SPDRP_DEVICEDESC) text = node->description;
  if (!text) return failWith(ERROR_INVALID_DATA);

  text->push_back('\0');
  if (type != nullptr) *type = REG_SZ;
  if (required != nullptr) *required = static_cast<DWORD>(text->size());
  if (text->size() > size) return failWith(ERROR_INSUFFICIENT_BUFFER);
  putBytes({buffer, size}, 0, *text);
  return TRUE;
}

BOOL DeviceTree::DestroyList(HDEVINFO set) {
  return ledger_.Close(set) ? TRUE : failWith(ERROR_INVALID_HANDLE);
}

CONFIGRET DeviceTree::GetDeviceId(DEVINST instance, char* buffer, ULONG size, ULONG /*flags*/,
                                  HMACHINE /*machine*/) {
  if (const CONFIGRET error = faults.Next("CM_Get_Device_ID_ExA")) return error;
  if (FindNode(instance) == nullptr) return CR_INVALID_DEVNODE;
  std::snprintf(buffer, size, R"(ROOT\SIMULATED\%04lu)", instance);
  return CR_SUCCESS;
}

CONFIGRET DeviceTree::GetStatus(ULONG* status, ULONG* problem, DEVINST instance, ULONG /*flags*/,
                                HMACHINE /*machine*/) {
  if (const CONFIGRET error = faults.Next("CM_Get_DevNode_Status_Ex")) return error;
  const DeviceNode* node = FindNode(instance);
  if (node == nullptr) return CR_INVALID_DEVNODE;
  *status = node->problem != 0 ? DN_HAS_PROBLEM : DN_DRIVER_LOADED | DN_STARTED;
  *problem = node->problem;
  return CR_SUCCESS;
}

CONFIGRET DeviceTree::GetFirstConfiguration(LOG_CONF* configuration, DEVINST instance, ULONG which,
                                            HMACHINE /*machine*/) {
  if (const CONFIGRET error = faults.Next("CM_Get_First_Log_Conf_Ex")) return error;
  const DeviceNode* node = FindNode(instance);
  if (node == nullptr) return CR_INVALID_DEVNODE;

  const DeviceNode::Configuration* resources = nullptr;
  if (which == ALLOC_LOG_CONF) resources = &node->allocated;
  if (which == FORCED_LOG_CONF) resources = &node->forced;
  if (which == BOOT_LOG_CONF) resources = &node->boot;
  if (resources == nullptr || !resources->has_value()) return CR_NO_MORE_LOG_CONF;
  *configuration = OpenCursor(kConfiguration, {&resources->value(), 0});
  return CR_SUCCESS;
}

CONFIGRET DeviceTree::FreeConfiguration(LOG_CONF configuration) {
  return CloseCursor(kConfiguration, configuration) ? CR_SUCCESS : CR_INVALID_LOG_CONF;
}

CONFIGRET DeviceTree::GetNextDescriptor(RES_DES* next, RES_DES current, RESOURCEID type,
                                        RESOURCEID* /*found*/, ULONG /*flags*/,
                                        HMACHINE /*machine*/) {
  if (const CONFIGRET error = faults.Next("CM_Get_Next_Res_Des_Ex")) return error;
  const auto entry = cursors_.find(current);
  if (entry == cursors_.end()) return CR_INVALID_RES_DES;

  const std::vector<Resource>& resources = *entry->second.resources;
  for (size_t index = entry->second.next; index < resources.size(); ++index) {
    if (resources[index].type != type) continue;
    *next = OpenCursor(kDescriptor, {&resources, index + 1});
    return CR_SUCCESS;
  }
  return CR_NO_MORE_RES_DES;
}

CONFIGRET DeviceTree::GetDataSize(ULONG* size, RES_DES descriptor, ULONG /*flags*/,
                                  HMACHINE /*machine*/) {
  if (const CONFIGRET error = faults.Next("CM_Get_Res_Des_Data_Size_Ex")) return error;
  const Resource* resource = FindDescriptor(descriptor);
  if (resource == nullptr) return CR_INVALID_RES_DES;
  *size = static_cast<ULONG>(resource->data.size());
  return CR_SUCCESS;
}

CONFIGRET DeviceTree::GetData(RES_DES descriptor, void* buffer, ULONG size, ULONG /*flags*/,
                              HMACHINE /*machine*/) {
  if (const CONFIGRET error = faults.Next("CM_Get_Res_Des_Data_Ex")) return error;
  const Resource* resource = FindDescriptor(descriptor);
  if (resource == nullptr) return CR_INVALID_RES_DES;
  if (resource->data.size() > size) return CR_BUFFER_SMALL;
  putBytes({static_cast<uint8_t*>(buffer), size}, 0, resource->data);
  return CR_SUCCESS;
}

CONFIGRET DeviceTree::FreeDescriptor(RES_DES descriptor) {
  return CloseCursor(kDescriptor, descriptor) ? CR_SUCCESS : CR_INVALID_RES_DES;
}

bool DeviceTree::Serves(const char* function, HDEVINFO set) {
  if (faults.Strikes(function)) return false;
  return ledger_.IsOpen(set, kDeviceSet) || failWith<bool>(ERROR_INVALID_HANDLE);
}

const DeviceNode* DeviceTree::FindNode(DEVINST instance) const {
  return instance >= 1 && instance <= nodes.size() ? &nodes[instance - 1] : nullptr;
}

const Resource* DeviceTree::FindDescriptor(RES_DES descriptor) const {
  if (!ledger_.IsOpen(reinterpret_cast<void*>(descriptor), kDescriptor)) return nullptr;
  const Cursor& cursor = cursors_.at(descriptor);
  return &(*cursor.resources)[cursor.next - 1];
}

DWORD_PTR DeviceTree::OpenCursor(const char* kind, Cursor cursor) {
  const auto handle = reinterpret_cast<DWORD_PTR>(ledger_.Open(kind));
  cursors_[handle] = cursor;
  return handle;
}

// A handle of the other kind is lost all the same, so that its proper close shows as a bad one.
bool DeviceTree::CloseCursor(const char* kind, DWORD_PTR handle) {
  auto* entry = reinterpret_cast<void*>(handle);
  const bool proper = ledger_.IsOpen(entry, kind);
  cursors_.erase(handle);
  return ledger_.Close(entry) && proper;
}

}  // namespace sim
