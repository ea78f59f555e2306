#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "sim/bytes.h"
#include "sim/ledger.h"
#include "sim/windows/faults.h"
#include "sim/windows/imports.h"

namespace sim {

/// COM as far as WMI needs it, and the one namespace "\\.\root\wmi", which answers queries of the
/// form "select * from <class>". The ledger counts "apartment" and "COM object".
///
/// `faults` knows "CoInitializeEx", "CoInitializeSecurity", "CoCreateInstance", "ConnectServer",
/// "ExecQuery", "Next" and "Get".
class Wmi {
 public:
  static constexpr const char* kRawSmbiosClass = "MSSmBios_RawSMBiosTables";

  /// Null comes first. WMI delivers 16-bit numbers and arrays as 32-bit ones.
  using Value = std::variant<std::monostate, bool, uint8_t, int16_t, int32_t, int64_t, float,
                             double, std::wstring, Bytes, std::vector<int32_t>>;
  using Object = std::map<std::string, Value>;

  struct Security {
    DWORD authentication;
    DWORD impersonation;
    DWORD capabilities;
  };

  Wmi(FunctionTable& imports, Ledger& ledger);

  /// Makes `table` the one object of the raw SMBIOS class, and answers that object.
  Object& SetSmbiosTable(std::span<const uint8_t> table, uint8_t major, uint8_t minor);

  /// The objects of each class. The raw SMBIOS class exists from the start, without any.
  std::map<std::string, std::vector<Object>> classes{{kRawSmbiosClass, {}}};
  Faults faults;

  /// How often a program left COM without having entered it, or while it still held an object,
  /// whose code COM is then free to unload.
  int badExits = 0;

  /// How a program entered COM last.
  DWORD apartmentFlags = 0;

  /// The process's settings, which only the first call makes.
  std::optional<Security> security;

 private:
  HRESULT Initialize(void* reserved, DWORD flags);
  void Uninitialize();
  HRESULT InitializeSecurity(void* descriptor, LONG serviceCount, void* services, void* reserved,
                             DWORD authentication, DWORD impersonation, void* identities,
                             DWORD capabilities, void* reservedToo);
  HRESULT CreateInstance(const GUID* classId, void* outer, DWORD context, const GUID* interfaceId,
                         void** object);

  Ledger& ledger_;
  std::vector<void*> apartments_;
};

}  // namespace sim
