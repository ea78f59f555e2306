#include "common/windows/registry.h"

#include <algorithm>
#include <array>

#include "common/text/codepage.h"

namespace comprobe {
namespace {

void appendUtf8(std::vector<uint8_t>& bytes, std::string_view text) {
  const std::string converted = toUtf8(std::string(text));
  bytes.insert(bytes.end(), converted.begin(), converted.end());
  bytes.push_back(0);
}

}  // namespace

bool isRegistryText(DWORD type) {
  return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

std::vector<uint8_t> registryTextToUtf8(ByteView data, DWORD type) {
  std::vector<uint8_t> bytes;
  if (type != REG_MULTI_SZ) {
    appendUtf8(bytes, data.Text());
  } else if (!data.empty()) {
    for (; !data.Text().empty(); data = data.Clip(data.Text().size() + 1)) {
      appendUtf8(bytes, data.Text());
    }
    bytes.push_back(0);
  }
  return bytes;
}

LSTATUS enumRegistryValue(HKEY key, DWORD index, std::string& name, std::vector<uint8_t>& data,
                          DWORD& type) {
  constexpr DWORD kNameCapacity = 255;
  name.clear();
  data.clear();

  std::array<char, kNameCapacity> nameBuffer{};
  DWORD nameLength = kNameCapacity;
  DWORD size = 0;
  RegEnumValueA(key, index, nameBuffer.data(), &nameLength, nullptr, &type, nullptr, &size);

  std::vector<uint8_t> buffer(++size);
  nameLength = std::min(nameLength + 1, kNameCapacity);
  const LSTATUS status = RegEnumValueA(key, index, nameBuffer.data(), &nameLength, nullptr, &type,
                                       buffer.data(), &size);
  if (status != ERROR_SUCCESS) return status;

  name.assign(nameBuffer.data(), nameLength);
  buffer.resize(size);
  data = isRegistryText(type) ? registryTextToUtf8(buffer, type) : std::move(buffer);
  return status;
}

}  // namespace comprobe
