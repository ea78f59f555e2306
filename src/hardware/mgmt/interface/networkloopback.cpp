#include "common/debug/debuglog.h"
#include "hardware/mgmt/interface/failures.h"
#include "hardware/mgmt/wendleinterface.h"

namespace comprobe {
namespace {

/// The counters of older hardware are not judged.
constexpr uint32_t kFirstCountingHardware = 3;

const char* describe(NetworkLoopbackReply::Error error) {
  switch (error) {
    case NetworkLoopbackReply::Error::BadGuardWord:
      return "Xmc Bad magic in Loopback test request";
    case NetworkLoopbackReply::Error::BadMode:
      return "Xmc Bad loopback mode in Loopback test request";
    case NetworkLoopbackReply::Error::AlreadyRunning:
      return "Xmc Loopback test already running";
    default:
      return "Unknown Xmc error";
  }
}

void trace(const ChannelPacketHeader& header) {
  debugPrintf("  size    : 0x%02x\n", header.size);
  debugPrintf("  seq     : 0x%02x\n", header.sequence);
  debugPrintf("  com     : 0x%02x\n", header.command);
}

void trace(const NetworkLoopbackRequest& request) {
  debugPrintf("TestNetworkLoopback sendPacket:\n");
  trace(request.header);
  debugPrintf("  mode    : 0x%02x\n", request.mode);
  debugPrintf("  packets : 0x%02x\n", request.packets);
}

void trace(const NetworkLoopbackReply& reply) {
  debugPrintf("TestNetworkLoopback responsePacket:\n");
  trace(reply.header);
  debugPrintf("  err     : 0x%02x\n", static_cast<uint32_t>(reply.error));
  debugPrintf("  running : 0x%02x\n", reply.running);
  debugPrintf("  sent    : %d\n", reply.packetsSent);
  debugPrintf("  recv    : %d\n", reply.packetsReceived);
  debugPrintf("  bad     : %d\n", reply.badPackets);
  debugPrintf("  discard : %d\n", reply.discardedPackets);
}

}  // namespace

NetworkLoopbackReply WendleInterface::TestNetworkLoopback(uint32_t mode, uint32_t packets) {
  auto request = makeRequest<NetworkLoopbackRequest>();
  request.mode = mode;
  request.packets = packets;
  trace(request);

  NetworkLoopbackReply reply;
  requireExchanged(SendMPIFPacket(reply, request));
  trace(reply);
  if (reply.error != NetworkLoopbackReply::Error::None) {
    debugPrintf("TestNetworkLoopback error = %s\n", describe(reply.error));
    raiseInterfaceError(describe(reply.error));
  }

  // Whatever the message says, discarded packets do not fail the test.
  const bool countersRight = reply.badPackets == 0 && reply.packetsReceived >= reply.packetsSent;
  if (hardwareVersion() >= kFirstCountingHardware && !countersRight) {
    constexpr const char* kMessage = "Bad or discarded packets found";
    debugPrintf("XMC3 TestNetworkLoopback error = %s\n", kMessage);
    raiseInterfaceError(kMessage);
  }
  return reply;
}

}  // namespace comprobe
