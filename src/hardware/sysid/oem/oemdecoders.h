#pragma once

#include "common/xml/xmlobject.h"
#include "hardware/smbios/structure.h"

// The `SmbiosDecoder`s of the maker's own structure types. No public standard describes these, so
// each decoder is also the record of its layout. Front ends match on the names and captions,
// misspelt ones too.

namespace comprobe {

// rom.cpp: the system ROM and other firmware.
void DecodeSmbiosType193(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType203(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType216(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType218(const SmbiosStructure& structure, XmlObject& parent);

// romservices.cpp: where the firmware keeps its tables and entry points.
void DecodeSmbiosType201(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType205(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType212(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType213(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType214(const SmbiosStructure& structure, XmlObject& parent);

// oemsystem.cpp: the server and its enclosure.
void DecodeSmbiosType195(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType196(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType198(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType204(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType207(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType222(const SmbiosStructure& structure, XmlObject& parent);

// boarddevices.cpp: devices on the system board.
void DecodeSmbiosType194(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType209(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType221(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType224(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType228(const SmbiosStructure& structure, XmlObject& parent);

// processors.cpp
void DecodeSmbiosType197(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType199(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType211(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType215(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType217(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType220(const SmbiosStructure& structure, XmlObject& parent);

// memory.cpp
void DecodeSmbiosType200(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType202(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType206(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType208(const SmbiosStructure& structure, XmlObject& parent);

// oempower.cpp
void DecodeSmbiosType210(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType219(const SmbiosStructure& structure, XmlObject& parent);
void DecodeSmbiosType230(const SmbiosStructure& structure, XmlObject& parent);

}  // namespace comprobe
