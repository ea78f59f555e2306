#pragma once

#include "common/windows/win32.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/bytes/byteview.h"
#include "common/memory/owner.h"

namespace comprobe {

inline void closeRegistryKey(HKEY key) { RegCloseKey(key); }
using RegistryKey = Owner<HKEY, closeRegistryKey>;

/// Whether values of this type hold one text or a list of texts.
bool isRegistryText(DWORD type);

/// A text value's data in UTF-8 (see `toUtf8`): each text with its zero byte, and one more after a
/// REG_MULTI_SZ list.
std::vector<uint8_t> registryTextToUtf8(ByteView data, DWORD type);

/// Reads the value at `index`, with texts in UTF-8, and answers the registry's status. After a
/// failure `name` and `data` are empty. A name of more than 254 characters gives ERROR_MORE_DATA.
LSTATUS enumRegistryValue(HKEY key, DWORD index, std::string& name, std::vector<uint8_t>& data,
                          DWORD& type);

}  // namespace comprobe
