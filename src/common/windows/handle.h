#pragma once

#include "common/memory/owner.h"

namespace comprobe {

void closeHandle(void* handle);

/// Owns a kernel handle; null is none. This header is free of <windows.h>, so that a portable
/// header may hold one.
using Handle = Owner<void*, closeHandle>;

/// Takes what `CreateFileA` answered, whose "none" is not null.
Handle adoptFileHandle(void* handle);

}  // namespace comprobe
