#pragma once

#include <cstdint>
#include <string>

#include "common/xml/xmlobject.h"
#include "hardware/smbios/namelist.h"
#include "hardware/smbios/structure.h"

// For the few fields in which a code without a name is a fault of the firmware.

namespace comprobe {

/// The code's name, else a text such as "invalid (0ah)".
std::string nameOrInvalid(NameList names, uint32_t code);

/// Append an "error" element to `parent` when the field holds a code that `names` lacks.
void checkDeviceType(const SmbiosStructure& structure, SmbiosField<uint8_t> field, NameList names,
                     XmlObject& parent);
void checkStatus(const SmbiosStructure& structure, SmbiosField<uint8_t> field, NameList names,
                 XmlObject& parent);

}  // namespace comprobe
