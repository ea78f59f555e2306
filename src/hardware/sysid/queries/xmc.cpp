#include "hardware/sysid/queries/xmc.h"

#include "common/memory/allocation.h"
#include "common/xml/xmlobject.h"
#include "hardware/mgmt/wendlecontroller.h"
#include "hardware/mgmt/wendleinterface.h"

namespace comprobe {

void GetXmcFirmwareVersion(uint32_t& major, uint32_t& minor) {
  const WendleInterface processor;
  major = processor.firmwareMajor();
  minor = processor.firmwareMinor();
}

uint32_t GetXmcHardwareVersion() { return WendleInterface().hardwareVersion(); }

bool HasNewerXmcHardware() { return GetXmcHardwareVersion() >= 2; }

bool GetXmcIoBase(uint16_t& ioBase) {
  ioBase = 0;
  if (const auto controller = makeOrNull<WendleController>(XmlObject())) {
    ioBase = controller->GetIOBase();
  }
  return ioBase != 0;
}

}  // namespace comprobe
