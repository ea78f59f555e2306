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

// baseboard.cpp
void DecodeSmbiosType2(const SmbiosStructure& structure, XmlObject& parent);

// chassis.cpp
void DecodeSmbiosType3(const SmbiosStructure& structure, XmlObject& parent);

// processor.cpp
void DecodeSmbiosType4(const SmbiosStructure& structure, XmlObject& parent);

// memorymodule.cpp
void DecodeSmbiosType5(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType6(const SmbiosStructure& structure, XmlObject& parent);

// cache.cpp
void DecodeSmbiosType7(const SmbiosStructure& structure, XmlObject& parent);

// connectors.cpp
void DecodeSmbiosType8(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType9(const SmbiosStructure& structure, XmlObject& parent);

// onboarddevices.cpp
void DecodeSmbiosType10(const SmbiosStructure& structure, XmlObject& parent);

// configuration.cpp
void DecodeSmbiosType11(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType12(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType13(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType14(const SmbiosStructure& structure, XmlObject& parent);

// eventlog.cpp
void DecodeSmbiosType15(const SmbiosStructure& structure, XmlObject& parent);

// memoryarray.cpp
void DecodeSmbiosType16(const SmbiosStructure& structure, XmlObject& parent);

// memorydevice.cpp
void DecodeSmbiosType17(const SmbiosStructure& structure, XmlObject& parent);

// memoryerror.cpp; it decodes type 33 too.
void DecodeSmbiosType18(const SmbiosStructure& structure, XmlObject& parent);

// memorymap.cpp
void DecodeSmbiosType19(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType20(const SmbiosStructure& structure, XmlObject& parent);

// pointingdevice.cpp
void DecodeSmbiosType21(const SmbiosStructure& structure, XmlObject& parent);

// powersources.cpp
void DecodeSmbiosType22(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType39(const SmbiosStructure& structure, XmlObject& parent);

// controls.cpp
void DecodeSmbiosType23(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType24(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType25(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType30(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType31(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType32(const SmbiosStructure& structure, XmlObject& parent);

// probes.cpp
void DecodeSmbiosType26(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType27(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType28(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType29(const SmbiosStructure& structure, XmlObject& parent);

// managementdevice.cpp
void DecodeSmbiosType34(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType35(const SmbiosStructure& structure, XmlObject& parent);

// ipmidevice.cpp
void DecodeSmbiosType38(const SmbiosStructure& structure, XmlObject& parent);

/// For every type without a decoder: its bytes in hexadecimal, eight to a property.
void DumpUnknownSmbiosStructure(const SmbiosStructure& structure, XmlObject& parent);

}  // namespace comprobe
