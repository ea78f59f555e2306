#pragma once

#include <span>

namespace comprobe {

/// Adds the build's key to the bytes, or subtracts it, modulo 256. This is obfuscation, not
/// protection: the key is in the library.
void scrambleText(std::span<char> text);
void unscrambleText(std::span<char> text);

}  // namespace comprobe
