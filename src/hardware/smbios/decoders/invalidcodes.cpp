#include "hardware/smbios/decoders/invalidcodes.h"

#include <utility>

#include "common/errors/korerror.h"
#include "common/text/format.h"
#include "common/text/translator.h"

namespace comprobe {
namespace {

std::optional<uint8_t> invalidCode(const SmbiosStructure& structure, SmbiosField<uint8_t> field,
                                   NameList names) {
  const std::optional<uint8_t> code = structure.Read(field);
  return code && nameOfCode(names, *code) ? std::nullopt : code;
}

void addError(XmlObject& parent, std::string details) {
  KorError error("Invalid SMBIOS record", std::move(details));
  error.Translate("SMBIOS", "GetSMBIOS");
  parent.AddChild(error.ToXml());
}

}  // namespace

std::string nameOrInvalid(NameList names, uint32_t code) {
  if (const auto name = nameOfCode(names, code)) return *name;
  return stringPrintf("invalid (%02xh)", code);
}

void checkDeviceType(const SmbiosStructure& structure, SmbiosField<uint8_t> field, NameList names,
                     XmlObject& parent) {
  if (const auto code = invalidCode(structure, field, names)) {
    addError(parent,
             translatePrintf("record type: %d, device type: %02xh", structure.type(), *code));
  }
}

void checkStatus(const SmbiosStructure& structure, SmbiosField<uint8_t> field, NameList names,
                 XmlObject& parent) {
  if (const auto code = invalidCode(structure, field, names)) {
    addError(parent, translatePrintf("record type: %d, status: %02xh", structure.type(), *code));
  }
}

}  // namespace comprobe
