#include "vm/osi/windows/winresourceviewer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/text/strings.h"
#include "common/windows/registry.h"

namespace comprobe {
namespace {

std::optional<std::string> subkeyName(HKEY key, DWORD index) {
  constexpr size_t kMaxLength = 80;
  std::array<char, kMaxLength + 1> name{};
  DWORD length = name.size();
  if (RegEnumKeyExA(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return name.data();
}

}  // namespace

LSTATUS VWinHardwareResourceViewer::WalkRegistryKey(HKEY root, const std::string& path) {
  HKEY opened = nullptr;
  const LSTATUS status = RegOpenKeyExA(root, path.c_str(), 0, KEY_ENUMERATE_SUB_KEYS, &opened);
  if (status != ERROR_SUCCESS) return status;
  RegistryKey key(opened);

  for (DWORD index = 0; const auto name = subkeyName(key.get(), index); ++index) {
    const std::string subkeyPath = path.empty() ? *name : path + "\\" + *name;
    if (keyFilter_.empty() || equalsNoCase(keyFilter_, *name)) {
      ReadRegistryKeyValues(root, *name, subkeyPath);
    }
    WalkRegistryKey(root, subkeyPath);
  }
  return RegCloseKey(key.release());
}

void VWinHardwareResourceViewer::ReadRegistryKeyValues(HKEY root, const std::string& name,
                                                       const std::string& path) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return;
  const RegistryKey key(opened);

  Hook2(name);
  std::string valueName;
  std::vector<uint8_t> data;
  DWORD type = REG_NONE;
  for (DWORD index = 0; enumRegistryValue(key.get(), index, valueName, data, type) == ERROR_SUCCESS;
       ++index) {
    Hook1(path, valueName, ByteView(data).Clip(0, kMaxValueSize), type);
  }
  Hook3(name);
}

}  // namespace comprobe
