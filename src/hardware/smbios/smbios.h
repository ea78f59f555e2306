#pragma once

#include <string>

namespace comprobe {

/// The machine's SMBIOS table as XML text: a root "structure" with one "structure" child for each
/// of the table's, whose fields are "property" elements. Without a table the root is empty.
///
/// Every call reads and decodes the table anew. While the debug switch is on, the text also goes to
/// "smbios.xml" in the current directory.
std::string GetSmbiosXml();

}  // namespace comprobe
