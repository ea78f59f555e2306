#pragma once

#include "common/xml/xmlobject.h"

// The two ways to the SMBIOS table. Each decodes what it finds into `root`; a failure shows only in
// what `root` then lacks, and in the trace.

namespace comprobe {

/// From physical memory, through a driver: the entry point's properties, then the structures.
void PrintSmbios(XmlObject& root);

/// From the copy that Windows keeps: the structures, then the two version properties.
void ReadSmbiosFromWmi(XmlObject& root);

}  // namespace comprobe
