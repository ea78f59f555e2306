#pragma once

#include <cstdint>
#include <string>

#include "common/files/files.h"

// What a portable test may ask of the system under it: the simulated machine on Windows, the
// stand-ins of tests/host/ elsewhere.

namespace comprobe::test {

/// Around every test, from `main`.
void startPlatform();
void stopPlatform();

void advanceClock(uint64_t milliseconds);
uint64_t sleptMilliseconds();

/// Sets a variable of the process's environment; null removes it.
void setEnvironmentVariable(const char* name, const char* value);

/// A path that opens for reading, until the test ends, but cannot seek: a pipe that nothing is
/// written to, so reading it would wait for ever. It opens as often as a test needs.
std::string unseekablePath();

/// A file open for reading that tells a size of `kShortFileSize` bytes and gives one fewer, as one
/// cut while it is read.
inline constexpr uint32_t kShortFileSize = 10;
File shortFile();

/// The path of a file that tells more bytes than it gives: the kernel tells a page for its file of
/// the processors that are online, whatever that holds. The test fails when there is none.
std::string shortPath();

/// What the library has traced in this test while its debug switch was on.
std::string debuggerOutput();

}  // namespace comprobe::test
