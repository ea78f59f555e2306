#pragma once

#include "common/xml/xmlobject.h"
#include "hardware/smbios/structure.h"

// The `SmbiosDecoder` of each structure type that the DMTF's SMBIOS standard defines. Name lists
// end where they do on purpose: front ends expect later codes to come without a name.

namespace comprobe {

/// The key of a structure that has none of its own.
inline constexpr const char* kPlainStructureKey = "SMBSTRUCT";

// bios.cpp
void DecodeSmbiosType0(const SmbiosStructure& structure, XmlObject& parent);

// system.cpp
void DecodeSmbiosType1(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType2(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType3(const SmbiosStructure& structure, XmlObject& parent);

/// For every type without a decoder: its bytes in hexadecimal, eight to a property.
void DumpUnknownSmbiosStructure(const SmbiosStructure& structure, XmlObject& parent);

}  // namespace comprobe
