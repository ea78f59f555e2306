#include "vm/osi/windows/cm32resourceviewer.h"

#include <array>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "common/debug/debuglog.h"
#include "common/memory/allocation.h"
#include "common/memory/owner.h"
#include "common/windows/deviceproperty.h"

namespace comprobe {
namespace {

constexpr std::pair<RESOURCEID, ResourceKind> kResourceTypes[] = {
    {ResType_Mem, ResourceKind::Memory},
    {ResType_IO, ResourceKind::Io},
    {ResType_DMA, ResourceKind::Dma},
    {ResType_IRQ, ResourceKind::Irq},
};

// The machine that the set describes; null stands for this one.
std::optional<HMACHINE> machineOf(HDEVINFO devices) {
  SP_DEVINFO_LIST_DETAIL_DATA_A detail{.cbSize = sizeof(detail)};
  if (SetupDiGetDeviceInfoListDetailA(devices, &detail) == FALSE) return std::nullopt;
  return detail.RemoteMachineHandle;
}

bool hasDeviceId(DEVINST instance, HMACHINE machine) {
  std::array<char, MAX_DEVICE_ID_LEN> id{};
  return CM_Get_Device_ID_ExA(instance, id.data(), id.size(), 0, machine) == CR_SUCCESS;
}

// A device with a problem holds no allocation, and one that the firmware disabled does not use
// what it had at boot.
std::optional<LOG_CONF> configurationInUse(DEVINST instance, HMACHINE machine, ULONG status,
                                           ULONG problem) {
  const bool hasProblem = (status & DN_HAS_PROBLEM) != 0;
  const bool disabled = hasProblem && problem == CM_PROB_HARDWARE_DISABLED;
  LOG_CONF configuration = 0;
  const auto find = [&](ULONG which) {
    return CM_Get_First_Log_Conf_Ex(&configuration, instance, which, machine) == CR_SUCCESS;
  };
  const bool found = (!hasProblem && find(ALLOC_LOG_CONF)) || find(FORCED_LOG_CONF) ||
                     (!disabled && find(BOOT_LOG_CONF));
  return found ? std::optional(configuration) : std::nullopt;
}

// Null when the descriptor cannot be read or holds nothing, and when memory is short.
std::unique_ptr<HardwareResource> readResource(RES_DES descriptor, ResourceKind kind,
                                               HMACHINE machine) {
  ULONG size = 0;
  if (CM_Get_Res_Des_Data_Size_Ex(&size, descriptor, 0, machine) != CR_SUCCESS) return nullptr;
  try {
    std::vector<uint8_t> data(size);
    if (CM_Get_Res_Des_Data_Ex(descriptor, data.data(), size, 0, machine) != CR_SUCCESS) {
      return nullptr;
    }
    const auto resource = decodeResourceDescriptor(kind, data);
    return resource ? std::make_unique<HardwareResource>(*resource) : nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

CM32HardwareResourceViewer::CM32HardwareResourceViewer() {
  HDEVINFO devices = SetupDiGetClassDevsExA(
      nullptr, nullptr, nullptr, DIGCF_PRESENT | DIGCF_ALLCLASSES, nullptr, nullptr, nullptr);
  if (devices == INVALID_HANDLE_VALUE) return;
  const ScopeExit destroy([&] { SetupDiDestroyDeviceInfoList(devices); });
  if (!machineOf(devices)) return;

  SP_DEVINFO_DATA device{.cbSize = sizeof(device)};
  for (DWORD index = 0; SetupDiEnumDeviceInfo(devices, index, &device) != FALSE; ++index) {
    AddDevice(devices, device);
  }
}

void CM32HardwareResourceViewer::AddDevice(HDEVINFO devices, SP_DEVINFO_DATA& device) {
  const auto machine = machineOf(devices);
  if (!machine || !hasDeviceId(device.DevInst, *machine)) return;
  const std::string name = getDeviceName(devices, device).value_or("UNKNOWN");
  AddDeviceResources(devices, device, FindOrAddDevice(name));
}

bool CM32HardwareResourceViewer::AddDeviceResources(HDEVINFO devices, const SP_DEVINFO_DATA& device,
                                                    HardwareResourceDevice& record) {
  const auto machine = machineOf(devices);
  ULONG status = 0;
  ULONG problem = 0;
  if (!machine ||
      CM_Get_DevNode_Status_Ex(&status, &problem, device.DevInst, 0, *machine) != CR_SUCCESS) {
    return false;
  }

  const auto configuration = configurationInUse(device.DevInst, *machine, status, problem);
  if (!configuration) return true;
  const ScopeExit release([&] { CM_Free_Log_Conf_Handle(*configuration); });
  for (const auto& [type, kind] : kResourceTypes) {
    AddResources(*machine, *configuration, type, kind, record);
  }
  return true;
}

void CM32HardwareResourceViewer::AddResources(HMACHINE machine, LOG_CONF configuration,
                                              RESOURCEID type, ResourceKind kind,
                                              HardwareResourceDevice& record) {
  // The walk starts from the configuration's handle, which is the caller's to free.
  RES_DES current = configuration;
  const auto releaseCurrent = [&] {
    if (current != configuration) CM_Free_Res_Des_Handle(current);
  };
  const ScopeExit releaseLast(releaseCurrent);

  RES_DES next = 0;
  RESOURCEID foundType = 0;
  while (CM_Get_Next_Res_Des_Ex(&next, current, type, &foundType, 0, machine) == CR_SUCCESS) {
    releaseCurrent();
    current = next;
    if (auto resource = readResource(current, kind, machine)) {
      record.resources.Append(std::move(resource));
    }
  }
}

std::optional<std::string> getDeviceName(HDEVINFO devices, SP_DEVINFO_DATA& device) {
  if (auto name = getDeviceRegistryString(devices, device, SPDRP_FRIENDLYNAME)) return name;
  return getDeviceRegistryString(devices, device, SPDRP_DEVICEDESC);
}

std::optional<std::string> getDeviceRegistryString(HDEVINFO devices, SP_DEVINFO_DATA& device,
                                                   DWORD property) {
  constexpr size_t kFirstSize = 1024;
  std::vector<uint8_t> buffer(kFirstSize);
  DWORD type = REG_NONE;
  DWORD size = 0;
  DWORD error = ERROR_SUCCESS;
  while (!getDeviceRegistryProperty(devices, &device, property, &type, buffer, &size, error)) {
    const bool needsMoreRoom = error == ERROR_INSUFFICIENT_BUFFER && size > buffer.size();
    if (!needsMoreRoom || type != REG_SZ) return std::nullopt;
    buffer.assign(size, 0);
  }
  return std::string(ByteView(buffer).Clip(0, size).Text());
}

std::unique_ptr<VHardwareResourceViewer> createSystemResourceViewer() {
  constexpr DWORD kLastWithoutPlugAndPlay = 4;
  OSVERSIONINFOA version{.dwOSVersionInfoSize = sizeof(version)};
  if (GetVersionExA(&version) == FALSE) return nullptr;

  if (version.dwPlatformId == VER_PLATFORM_WIN32_NT) {
    if (version.dwMajorVersion > kLastWithoutPlugAndPlay) {
      return makeOrNull<CM32HardwareResourceViewer>();
    }
    debugPrintf("Windows NT not supported\n");
  } else if (version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) {
    debugPrintf("Windows 95 not supported\n");
  }
  return nullptr;
}

}  // namespace comprobe
