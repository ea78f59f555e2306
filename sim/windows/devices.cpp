#include "sim/windows/devices.h"

#include <optional>
#include <string_view>
#include <utility>

#include "sim/bytes.h"
#include "sim/names.h"
#include "sim/windows/real.h"

namespace sim {
namespace {

// The device that a path names, in lower case; nothing for an ordinary file.
std::optional<std::string> deviceNameOf(std::string_view path) {
  if (path.starts_with(R"(\\.\)") || path.starts_with(R"(\\?\)")) return lowerCase(path.substr(4));

  // Windows knows COM1 to COM9 in every directory and with any extension.
  std::string name = lowerCase(path.substr(path.find_last_of("/\\") + 1));
  name = name.substr(0, name.find_first_of(".: "));
  if (name == "aux") return "com1";
  const bool isComName = name.size() > 3 && name.starts_with("com") &&
                         name.find_first_not_of("0123456789", 3) == std::string::npos;
  if (!isComName) return std::nullopt;
  return name.size() == 4 ? name : "";  // From COM10 on, a port needs the prefix.
}

BOOL finish(IoResult result, DWORD* count) {
  if (count != nullptr) *count = result.count;
  return result.error == ERROR_SUCCESS ? TRUE : failWith(result.error);
}

}  // namespace

Devices::Devices(FunctionTable& imports, Ledger& ledger) : ledger_(ledger) {
  imports.Add<&Devices::CreateFileA>("CreateFileA", this);
  imports.Add<&Devices::CloseHandle>("CloseHandle", this);
  imports.Add<&Devices::ReadFile>("ReadFile", this);
  imports.Add<&Devices::WriteFile>("WriteFile", this);
  imports.Add<&Devices::DeviceIoControl>("DeviceIoControl", this);
}

void Devices::Add(const std::string& name, Opener opener) {
  devices_[lowerCase(name)] = {name, std::move(opener)};
}

OpenDevice* Devices::Find(HANDLE handle) const {
  const auto device = open_.find(handle);
  return device != open_.end() ? device->second.get() : failWith<OpenDevice*>(ERROR_INVALID_HANDLE);
}

HANDLE Devices::CreateFileA(const char* path, DWORD access, DWORD sharing,
                            SECURITY_ATTRIBUTES* security, DWORD disposition, DWORD flags,
                            HANDLE model) {
  const auto name = deviceNameOf(path);
  if (!name) return real().CreateFileA(path, access, sharing, security, disposition, flags, model);

  const auto device = devices_.find(*name);
  if (device == devices_.end()) return failWith(ERROR_FILE_NOT_FOUND, INVALID_HANDLE_VALUE);
  std::unique_ptr<OpenDevice> opened = device->second.opener({access, sharing, disposition, flags});
  if (!opened) return INVALID_HANDLE_VALUE;

  HANDLE handle = ledger_.Open(device->second.name);
  open_[handle] = std::move(opened);
  return handle;
}

BOOL Devices::CloseHandle(HANDLE handle) {
  ledger_.Close(handle);
  if (!Ledger::IsSimulated(handle)) return real().CloseHandle(handle);
  return open_.erase(handle) != 0 ? TRUE : failWith(ERROR_INVALID_HANDLE);
}

BOOL Devices::ReadFile(HANDLE handle, void* buffer, DWORD size, DWORD* count,
                       OVERLAPPED* overlapped) {
  if (!Ledger::IsSimulated(handle)) return real().ReadFile(handle, buffer, size, count, overlapped);
  ++requests;
  OpenDevice* device = Find(handle);
  if (device == nullptr) return FALSE;
  return finish(device->Read({static_cast<uint8_t*>(buffer), size}), count);
}

BOOL Devices::WriteFile(HANDLE handle, const void* bytes, DWORD size, DWORD* count,
                        OVERLAPPED* overlapped) {
  if (!Ledger::IsSimulated(handle)) return real().WriteFile(handle, bytes, size, count, overlapped);
  ++requests;
  OpenDevice* device = Find(handle);
  if (device == nullptr) return FALSE;
  return finish(device->Write({static_cast<const uint8_t*>(bytes), size}), count);
}

BOOL Devices::DeviceIoControl(HANDLE handle, DWORD code, void* input, DWORD inputSize, void* output,
                              DWORD outputSize, DWORD* count, OVERLAPPED* /*overlapped*/) {
  ++requests;
  OpenDevice* device = Find(handle);
  if (device == nullptr) return FALSE;
  const auto* first = static_cast<const uint8_t*>(input);
  const Bytes copy(first, first + inputSize);
  return finish(device->Control(code, copy, {static_cast<uint8_t*>(output), outputSize}), count);
}

}  // namespace sim
