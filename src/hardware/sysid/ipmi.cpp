#include "hardware/sysid/ipmi.h"

#include <algorithm>

#include "common/debug/debuglog.h"
#include "common/os/library.h"
#include "common/xml/xmlobject.h"
#include "hardware/sysid/lhwlibrary.h"
#include "settings.h"
#include "vm/osi/driverhandle.h"
#include "vm/osi/windowsosdevice.h"

namespace comprobe {
namespace {

// The management processors' IPMI functions. Vendor and sub-vendor are the maker.
struct IpmiFunction {
  uint16_t device;
  uint16_t subsystem;
  uint8_t function;
  uint8_t revision;
};
constexpr IpmiFunction kIpmiFunctions[] = {
    {.device = 0x3302, .subsystem = 0x3305, .function = 6, .revision = 0x00},
    {.device = 0x3307, .subsystem = 0x3309, .function = 2, .revision = 0x04},
};

bool summaryListsIpmiFunction() {
  const XmlObject summary(dvmGetPCISummary());
  return std::ranges::any_of(kIpmiFunctions, [&](const IpmiFunction& pci) {
    const std::string path = stringPrintf(
        "structure[$vendorID='%04X' $deviceID='%04X' $subVendorID='%04X' $subsystemID='%04X' "
        "$function='%X' $revisionID='%02Xh']",
        settings::kMakerPciVendorId, pci.device, settings::kMakerPciVendorId, pci.subsystem,
        pci.function, pci.revision);
    return summary.FindFirst(path) != nullptr;
  });
}

constexpr uint32_t kHealthIpmiControlCode = 0x72270;
constexpr size_t kHealthIpmiReplySize = 512;

constexpr uint8_t kControllerSlaveAddress = 0x20;
constexpr int32_t kImbTimeoutMs = 400;
constexpr int32_t kImbFailure = 1;

#pragma pack(push, 1)
struct ImbRequest {
  uint8_t command;
  uint8_t responderAddress = kControllerSlaveAddress;
  uint8_t busType = 0;
  uint8_t networkFunction;
  uint8_t responderLun = 0;
  const uint8_t* data;
  int32_t dataLength;
};
#pragma pack(pop)
static_assert(sizeof(ImbRequest) == 17);

using SendTimedImbpRequest = int32_t(ImbRequest* request, int32_t timeoutMs, uint8_t* replyData,
                                     int32_t* replyLength, uint8_t* completionCode);

}  // namespace

bool HasHealthDriverIpmi() {
  static const bool decision = summaryListsIpmiFunction() && IsHealthDeviceOpenable();
  return decision;
}

bool IsImbDriverPresent() {
  if (openIpmiDriver()) return true;
  debugPrintf("Intel IPMI driver : error opening %s\n", kIpmiDriverPath);
  return false;
}

bool dvmIsIpmiAvailable() { return HasHealthDriverIpmi() || IsImbDriverPresent(); }

bool IsIpmiThroughHealthDriver() { return dvmIsIpmiAvailable() && HasHealthDriverIpmi(); }

bool SendIpmiRequest(const IpmiRequest& request, IpmiReply& reply) {
  if (HasHealthDriverIpmi()) return SendIpmiRequestThroughHealthDriver(request, reply);
  if (IsImbDriverPresent()) return SendIpmiRequestThroughImb(request, reply);
  debugPrintf("IPMI: This is an Xmc system without IPMI interface\n");
  return false;
}

bool SendIpmiRequestThroughHealthDriver(const IpmiRequest& request, IpmiReply& reply) {
  const std::unique_ptr<DriverHandle> driver = openHealthDriverForWriting();
  std::array<uint8_t, kHealthIpmiReplySize> output{};
  return driver &&
         driver->Control(kHealthIpmiControlCode, encodeHealthIpmiRequest(request), output).ok() &&
         decodeHealthIpmiReply(output, request, reply);
}

bool SendIpmiRequestThroughImb(const IpmiRequest& request, IpmiReply& reply) {
  const Library library(openLibrary("imbapi.dll"));
  SendTimedImbpRequest* send = nullptr;
  if (!GetLibraryFunction(library.get(), send, "SendTimedImbpRequest")) {
    debugPrintf("GetFnAddress Error for imbapi.dll\n");
    return false;
  }

  ImbRequest imbRequest{.command = request.command,
                        .networkFunction = request.networkFunction,
                        .data = request.data,
                        .dataLength = request.dataLength};
  int32_t length = reply.dataLength;  // The field itself is not aligned.
  const int32_t result =
      send(&imbRequest, kImbTimeoutMs, reply.data.data(), &length, &reply.completionCode);
  reply.dataLength = length;
  if (result == kImbFailure) {
    debugPrintf("Intel IPMI driver function SendTimedImbpRequest failed\n");
    return false;
  }
  return true;
}

}  // namespace comprobe
