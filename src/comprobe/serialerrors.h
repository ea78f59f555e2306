#pragma once

/// The messages of the errors that this component raises. They are the error catalogue's keys.
namespace comprobe::serialerror {

inline constexpr const char* kOutOfMemory = "Out of Memory";
inline constexpr const char* kOpen = "Open Error";
inline constexpr const char* kSystemBaud = "Invalid Command";
inline constexpr const char* kUartBaud = "Error";
inline constexpr const char* kWrite = "Unable to write serial port";
inline constexpr const char* kRead = "Unable to read serial port";
inline constexpr const char* kPins = "External loopback pin test failed";
inline constexpr const char* kMismatch = "Mismatching read and write";
inline constexpr const char* kModemControl = "Modem control register";
inline constexpr const char* kLineControl = "Line control register";

}  // namespace comprobe::serialerror
