#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/xml/xmlobject.h"

// The system configuration lists, for each model, the devices and settings that probing cannot
// find:
//
//     <anyName>
//       <SYSTEM key="A05">
//         <APPARATUS name="SerialDebugPort"/>
//         <APPARATUS name="FRUPARSING" enable="1"/>
//         <APPARATUS name="Card" type="MEZZ" slotNumber="1" bus="2" device="A0" config="0"/>
//       </SYSTEM>
//     </anyName>
//
// Keys and names compare without regard to case. Every call reads the file again; a malformed one
// raises the parser's error. What is not found is an empty element, an empty text, false or 0.
//
// Nothing in this library calls the text forms (`GetUnprobedDeviceXmlString`, `GetApparatusXml` and
// their default forms): they are what the runtime offers other test components, and they stay.

namespace comprobe {

/// "sysconf.xml" of the current directory, else its scrambled form "sysconf.dat".
XmlObject LoadSystemConfiguration();

/// The "SYSTEM" entry whose key is `GetSystemIdString`. The default entry does not stand in for it.
XmlObject GetUnprobedDeviceXml();
std::string GetUnprobedDeviceXmlString();

/// The default entry, whose key is "0000".
XmlObject GetDefaultUnprobedDeviceXml();
std::string GetDefaultUnprobedDeviceXmlString();

/// The first "APPARATUS" of that name in this system's entry, or in the default one. Its text is
/// indented as it is in the entry's.
std::string GetApparatusXml(std::string_view name);
std::string GetDefaultApparatusXml(std::string_view name);
bool DoesApparatusExist(std::string_view name);

/// Whether this system has a UID light. A malformed file counts as none.
bool dvmDoesUIDDeviceExist();

/// The "enable" number of this system's first apparatus of the type that the build names. The key
/// is the machine id even when that is 0. Raises `parselong`'s error when "enable" is no number.
int32_t GetSystemApparatusEnable();

/// Where the FRU EEPROM of a mezzanine card sits. A number that the configuration omits is 0.
struct MezzanineEntry {
  uint8_t bus = 0;
  uint8_t device = 0;
  uint8_t config = 0;
  std::string name;
};

/// Without FRU parsing, the system has no mezzanine slots.
bool IsFruParsingEnabled();
bool DoesMezzanineSlotExist(uint8_t slot);

/// Appends the slot's entries and answers whether it has any. Raises `parselong`'s error for a
/// number that is not hexadecimal.
bool GetMezzanineSlots(uint8_t slot, std::vector<MezzanineEntry>& entries);

}  // namespace comprobe
