#pragma once

#include "common/xml/xmlobject.h"
#include "hardware/smbios/structure.h"

// The `SmbiosDecoder`s of the maker's own structure types. No public standard describes these, so
// each decoder is also the record of its layout. Front ends match on the names and captions,
// misspelt ones too.

namespace comprobe {

using OemDecoder = void(const SmbiosStructure& structure, XmlObject& parent);

// rom.cpp: the system ROM and other firmware.
OemDecoder DecodeSmbiosType193;  // Other ROM info
OemDecoder DecodeSmbiosType203;  // Upgrade migration path
OemDecoder DecodeSmbiosType216;  // Version indicator
OemDecoder DecodeSmbiosType218;  // Record invalidation

// romservices.cpp: where the firmware keeps its tables and entry points.
OemDecoder DecodeSmbiosType201;  // SAL access table
OemDecoder DecodeSmbiosType205;  // Embedded ROM virtual disk
OemDecoder DecodeSmbiosType212;  // 64-bit BIOS service
OemDecoder DecodeSmbiosType213;  // Environment support
OemDecoder DecodeSmbiosType214;  // Quill support

// system.cpp: the server and its enclosure.
OemDecoder DecodeSmbiosType195;  // Server system id
OemDecoder DecodeSmbiosType196;  // LCD
OemDecoder DecodeSmbiosType198;  // Management agent
OemDecoder DecodeSmbiosType204;  // Rack locator
OemDecoder DecodeSmbiosType207;  // Hood sensor
OemDecoder DecodeSmbiosType222;  // Factory information

// boarddevices.cpp: devices on the system board.
OemDecoder DecodeSmbiosType194;  // Super I/O
OemDecoder DecodeSmbiosType209;  // Network adapters
OemDecoder DecodeSmbiosType221;  // iSCSI adapters
OemDecoder DecodeSmbiosType224;  // TPM
OemDecoder DecodeSmbiosType228;  // I2C segment

// processors.cpp
OemDecoder DecodeSmbiosType197;  // Processor
OemDecoder DecodeSmbiosType199;  // Microcode patches
OemDecoder DecodeSmbiosType211;  // TControl
OemDecoder DecodeSmbiosType215;  // Cache error threshold
OemDecoder DecodeSmbiosType217;  // Diode offsets
OemDecoder DecodeSmbiosType220;  // Logical processors

// memory.cpp
OemDecoder DecodeSmbiosType200;  // SPD bytes required for service
OemDecoder DecodeSmbiosType202;  // Memory location
OemDecoder DecodeSmbiosType206;  // Hot-plug status
OemDecoder DecodeSmbiosType208;  // Dual-channel mode

// power.cpp
OemDecoder DecodeSmbiosType210;  // Power consumption
OemDecoder DecodeSmbiosType219;  // Power regulation
OemDecoder DecodeSmbiosType230;  // Power supply

}  // namespace comprobe
