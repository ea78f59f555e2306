#include "hardware/sysid/machineid.h"

#include <stdexcept>

#include "common/debug/debuglog.h"
#include "common/text/format.h"
#include "common/text/numbers.h"
#include "common/text/translator.h"
#include "common/xml/xmlobject.h"
#include "hardware/smbios/smbios.h"

namespace comprobe {
namespace {

constexpr const char* kBoardProduct =
    "structure[@#name='BOARDINFO']/property[@name='product']/@value";
constexpr const char* kServerSystemId =
    "structure[@type='195']/property[@name='ServerSystemID']/@value";
constexpr const char* kProductName =
    "structure[@#name='sysInfo']/property[@name='productName']/@value";
constexpr const char* kAcpiSupport =
    "structure[@type='0']/structure[@name='bioscharacteristics']/property[@name='acpi_support']/"
    "@value";

constexpr size_t kIdDigits = 4;

XmlObject readSmbiosTree() { return XmlObject(GetSmbiosXml()); }

// The placeholder of a blank field must not be read as an id: "able" would give ABh.
std::string idText(const XmlObject& tree, const char* path) {
  std::string text = tree.GetValue(path);
  if (text == translate("Not available")) text.clear();
  return text;
}

void tryProductName(std::string& name) {
  try {
    name = dvmGetProductName();
  } catch (const std::exception& error) {
    debugPrintf("Exception in dvmGetProductName: %s\n", error.what());
  }
}

}  // namespace

void HexTextToU16(std::string_view text, uint16_t& value) {
  const auto number = scanHex(text);
  if (number && *number <= UINT16_MAX) value = static_cast<uint16_t>(*number);
}

MachineId dvmGetMachineId() {
  const XmlObject tree = readSmbiosTree();
  MachineId id = 0;
  HexTextToU16(idText(tree, kBoardProduct), id);  // A closing "h" ends the digits like any letter.
  if (id != 0) return id;

  const std::string serverId = idText(tree, kServerSystemId);
  if (serverId.empty()) return 0;
  if (serverId.size() < kIdDigits) throw std::out_of_range("server system id too short");
  HexTextToU16(serverId.substr(serverId.size() - kIdDigits), id);
  return id;
}

bool IsMachineIdUnknown() {
  try {
    return dvmGetMachineId() == 0;
  } catch (...) {
    return true;
  }
}

std::string dvmGetProductName() { return readSmbiosTree().GetValue(kProductName); }

std::string GetSystemIdString() {
  MachineId id = 0;
  std::string text;
  try {
    id = dvmGetMachineId();
    text = stringPrintf("%X", id);
  } catch (const std::exception& error) {
    debugPrintf("Couldn't get MachineId, trying ProductId... %s\n", error.what());
    tryProductName(text);
  } catch (...) {
    debugPrintf("Unknown Exception in dvmGetMachineId\n");
  }
  try {
    if (id == 0) tryProductName(text);
  } catch (...) {
    // The text found so far will do.
  }
  return text;
}

bool IsAcpiSupported() { return readSmbiosTree().GetValue(kAcpiSupport) == translate("Yes"); }

}  // namespace comprobe
