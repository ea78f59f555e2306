#pragma once

#include <cstddef>
#include <cstdint>

#include "common/bytes/byteview.h"
#include "common/xml/xmlobject.h"
#include "hardware/smbios/structure.h"

namespace comprobe {

/// Appends the element of one structure to `parent`. A few decoders append nothing under their own
/// rules, and a few put "error" elements before their own. None raises for what a table holds.
using SmbiosDecoder = void (*)(const SmbiosStructure& structure, XmlObject& parent);

/// Decodes the structure that `table` starts with, and answers the rest of the table. After a
/// broken header there is no telling where a structure begins, so the rest is then empty.
ByteView DecodeSmbiosStructure(ByteView table, XmlObject& parent);

/// Decodes a table by the present `smbiosVersion`, up to its last byte or for `count` structures.
/// The end-of-table structure is shown like any other, and the walk goes on behind it.
void WalkSmbiosTable(ByteView table, XmlObject& root, size_t count = SIZE_MAX);

}  // namespace comprobe
