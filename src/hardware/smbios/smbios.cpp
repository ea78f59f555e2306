#include "hardware/smbios/smbios.h"

#include "common/debug/debuglog.h"
#include "common/files/files.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "common/xml/xmlobject.h"
#include "hardware/smbios/tablesources.h"
#include "vm/osi/driver.h"
#include "vm/osi/windowsosdevice.h"

namespace comprobe {
namespace {

// A machine with a driver is never asked through WMI, not even when its memory holds no table.
void ReadSmbios(XmlObject& root) {
  if (IsKernelDriverAvailable() || IsHealthDeviceOpenable()) {
    PrintSmbios(root);
  } else {
    ReadSmbiosFromWmi(root);
  }
}

}  // namespace

std::string GetSmbiosXml() {
  XmlObject root = XmlObject::Named(vocab::structure);
  root.SetAttribute(vocab::name, translate("SMBIOS"));
  root.SetAttribute(vocab::caption, translate("SMBIOS Information"));
  root.SetAttribute(
      vocab::description,
      translate("System Management BIOS (or SMBIOS) reports various computer system attributes"));
  root.MarkPropertyKind(PropertyKind::TechDetail);
  ReadSmbios(root);

  std::string text = root.ToString();
  if (isDebugEnabled()) writeWholeFile("smbios.xml", text + "\n");
  return text;
}

}  // namespace comprobe
