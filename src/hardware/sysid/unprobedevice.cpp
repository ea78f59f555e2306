#include "hardware/sysid/unprobedevice.h"

#include <exception>

#include "common/debug/debuglog.h"
#include "common/errors/korerror.h"
#include "common/files/files.h"
#include "common/text/format.h"
#include "common/text/numbers.h"
#include "common/text/strings.h"
#include "common/xml/vocabulary.h"
#include "hardware/sysid/machineid.h"
#include "settings.h"

namespace comprobe {
namespace {

constexpr const char* kPlainFile = "sysconf.xml";
constexpr const char* kScrambledFile = "sysconf.dat";
constexpr const char* kDefaultKey = "0000";
constexpr const char* kEnable = "enable";

// This is no query, because `value` may come from the firmware, and a quote or a bracket in it
// would change the question.
const XmlObject* findChild(const XmlObject& parent, const char* name, const char* attribute,
                           std::string_view value) {
  for (const XmlObject* child : parent.GetChildren(name)) {
    if (equalsNoCase(child->GetAttribute(attribute), value)) return child;
  }
  return nullptr;
}

XmlObject systemEntry(const XmlObject& configuration, std::string_view key) {
  const XmlObject* system = findChild(configuration, "SYSTEM", vocab::key, key);
  return system != nullptr ? *system : XmlObject();
}

const XmlObject* findApparatus(const XmlObject& system, const char* attribute,
                               std::string_view value) {
  return findChild(system, "APPARATUS", attribute, value);
}

std::string apparatusText(const XmlObject& system, std::string_view name) {
  const XmlObject* apparatus = findApparatus(system, vocab::name, name);
  return apparatus != nullptr ? apparatus->ToString() : std::string();
}

// What `identify` answers; after a failure, which is traced, the empty or zero id.
template <typename Id>
Id idOrNone(Id (*identify)()) {
  try {
    return identify();
  } catch (const std::exception& error) {
    debugPrintf("Exception in dvmGetMachineId: %s\n", error.what());
  } catch (...) {
    debugPrintf("Unknown Exception in dvmGetMachineId\n");
  }
  return {};
}

std::string mezzanineQuery(uint8_t slot) {
  return stringPrintf("APPARATUS[@type='%s' @slotNumber='%d']", "MEZZ", slot);
}

uint8_t hexAttribute(const XmlObject& apparatus, const char* name) {
  const std::string text = apparatus.GetAttribute(name);
  return text.empty() ? 0 : static_cast<uint8_t>(parselong(text, 16));
}

}  // namespace

XmlObject LoadSystemConfiguration() {
  XmlObject configuration;
  if (fileExists(kPlainFile)) {
    configuration.Load(kPlainFile);
  } else if (fileExists(kScrambledFile)) {
    configuration.Load(kScrambledFile, XmlFileForm::Scrambled);
  }
  return configuration;
}

XmlObject GetUnprobedDeviceXml() {
  const std::string id = trimBlanks(idOrNone(GetSystemIdString));
  debugPrintf("GetUnprobedDeviceXml: system id=%s\n", id.c_str());
  return systemEntry(LoadSystemConfiguration(), id);
}

XmlObject GetDefaultUnprobedDeviceXml() {
  return systemEntry(LoadSystemConfiguration(), kDefaultKey);
}

std::string GetUnprobedDeviceXmlString() { return GetUnprobedDeviceXml().ToString(); }

std::string GetDefaultUnprobedDeviceXmlString() { return GetDefaultUnprobedDeviceXml().ToString(); }

std::string GetApparatusXml(std::string_view name) {
  return apparatusText(GetUnprobedDeviceXml(), name);
}

std::string GetDefaultApparatusXml(std::string_view name) {
  return apparatusText(GetDefaultUnprobedDeviceXml(), name);
}

bool DoesApparatusExist(std::string_view name) {
  return findApparatus(GetUnprobedDeviceXml(), vocab::name, name) != nullptr;
}

bool dvmDoesUIDDeviceExist() {
  debugPrintf("Inside dvmDoesUIDDeviceExist()\n");
  XmlObject system;
  try {
    system = GetUnprobedDeviceXml();
  } catch (const KorError& error) {
    debugPrintf("unprobedevice line %d, %s\n", __LINE__, error.message().c_str());
  } catch (const std::exception& error) {
    debugPrintf("unprobedevice line %d, exception: %s\n", __LINE__, error.what());
  }

  if (findApparatus(system, "desc", "UID light") == nullptr) {
    debugPrintf("unprobedevice line %d,  No UID Light entry in sysconf\n", __LINE__);
    return false;
  }
  debugPrintf("unprobedevice line %d,  Found UID Light entry in sysconf\n", __LINE__);
  return true;
}

int32_t GetSystemApparatusEnable() {
  const XmlObject configuration = LoadSystemConfiguration();
  const XmlObject system =
      systemEntry(configuration, stringPrintf("%x", idOrNone(dvmGetMachineId)));
  const XmlObject* apparatus = findApparatus(system, vocab::type, settings::kApparatusType);
  return apparatus != nullptr ? parselong(apparatus->GetAttribute(kEnable), 10) : 0;
}

bool IsFruParsingEnabled() {
  const XmlObject system = GetUnprobedDeviceXml();
  const XmlObject* apparatus = findApparatus(system, vocab::name, "FRUPARSING");
  // The switch is one byte wide, so 256 is off.
  return apparatus != nullptr &&
         static_cast<uint8_t>(scanDecimal(apparatus->GetAttribute(kEnable))) != 0;
}

bool DoesMezzanineSlotExist(uint8_t slot) {
  return IsFruParsingEnabled() && GetUnprobedDeviceXml().FindFirst(mezzanineQuery(slot)) != nullptr;
}

bool GetMezzanineSlots(uint8_t slot, std::vector<MezzanineEntry>& entries) {
  if (!IsFruParsingEnabled()) return false;
  const XmlObject system = GetUnprobedDeviceXml();
  const std::vector<const XmlObject*> cards = system.Select(mezzanineQuery(slot));
  for (const XmlObject* card : cards) {
    entries.push_back({.bus = hexAttribute(*card, vocab::bus),
                       .device = hexAttribute(*card, vocab::device),
                       .config = hexAttribute(*card, "config"),
                       .name = card->GetAttribute(vocab::name)});
  }
  return !cards.empty();
}

}  // namespace comprobe
