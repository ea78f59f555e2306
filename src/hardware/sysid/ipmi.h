#pragma once

#include "hardware/sysid/ipmirecords.h"

// IPMI has two routes: the health driver, where that serves the management processor's IPMI
// function, else the IPMI driver and its library "imbapi.dll". Choosing needs the companion
// library, and raises `openLibrary`'s error without it.

namespace comprobe {

/// Whether the PCI summary lists the IPMI function and the health device can be opened. The first
/// answer stands for the life of the process.
bool HasHealthDriverIpmi();

/// Whether the IPMI driver's device can be opened now.
bool IsImbDriverPresent();

bool dvmIsIpmiAvailable();
bool IsIpmiThroughHealthDriver();

/// True when a reply came, whatever its completion code says.
bool SendIpmiRequest(const IpmiRequest& request, IpmiReply& reply);

/// Leaves `reply` alone when it answers false.
bool SendIpmiRequestThroughHealthDriver(const IpmiRequest& request, IpmiReply& reply);

/// Loads the driver's library for this one request; raises `openLibrary`'s error when it is
/// missing.
bool SendIpmiRequestThroughImb(const IpmiRequest& request, IpmiReply& reply);

}  // namespace comprobe
