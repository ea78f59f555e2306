#include "hardware/health/summaries.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "common/text/numbers.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "hardware/health/availability.h"
#include "hardware/health/facade.h"
#include "hardware/health/variables.h"

namespace comprobe {
namespace {

std::string asText(ByteView data) { return std::string(data.Text()); }

std::string asTimeout(ByteView data) {
  constexpr size_t kTimeoutByte = 2;
  return intToString(data.Read<int8_t>(kTimeoutByte).value_or(0));
}

struct AsrItem {
  const char* variable;
  const char* caption;
  std::string (*format)(ByteView data) = asText;
};

constexpr AsrItem kAsrItems[] = {
    {"TRHSTS", "Automatic Server Recovery Status"},
    {"TRHCPR", "Automatic Server Recovery Timeout", asTimeout},
    {"TRHDIS", "Dial In Status"},
    {"TRHDOS", "Dial Out Status"},
    {"TRHDON", "Dial Out Number"},
    {"TRHPGN", "Pager Status"},
    {"TRHPNM", "Pager Number"},
    {"TRHRST", "Last Reboot by ASR Event?"},
    {"TRHRCN", "Automatic Server Recovery Count"},
    {"TRHRLM", "Automatic Server Recovery Limit"},
};
constexpr size_t kAsrVariableSize = 1000;

constexpr const char* kApicModeNames[] = {"Undefined", "Mapped", "Full Table", "Disabled"};

XmlObject newSummary(std::string_view title) {
  XmlObject summary = XmlObject::Named(vocab::structure);
  summary.SetAttribute(vocab::name, ToCamelCase(title));
  summary.SetAttribute(vocab::caption, translate(title));
  summary.MarkPropertyKind(PropertyKind::TechDetail);
  return summary;
}

void addItem(XmlObject& element, std::string_view caption, std::string_view value) {
  element.AddProperty(ToCamelCase(caption), translate(caption), value);
}

std::string textOf(const PropertyData& member) {
  const Data* value = member.GetValue();
  return value != nullptr ? value->ToString() : std::string();
}

// All but the two counts are flags.
std::string capabilityText(const PropertyData& member) {
  const std::string name = member.GetProperty()->GetName();
  if (name == ResilientMemory::kModuleCount || name == ResilientMemory::kCartridgeCount) {
    return textOf(member);
  }
  return translate(textOf(member) == "0" ? "No" : "Yes");
}

void addMembers(const StructData& data, XmlObject& element,
                std::string (*format)(const PropertyData&)) {
  for (const PropertyData* member : data.GetProperties()) {
    addItem(element, member->GetProperty()->GetName(), format(*member));
  }
}

}  // namespace

std::string dvmGetResilientMemoryXml() {
  XmlObject summary = newSummary("Resilient Memory Info");
  HealthDriverFacade* facade = getHealthDriverFacade();
  const ResilientMemory* memory = facade != nullptr ? facade->GetResilientMemory() : nullptr;
  if (memory != nullptr) addMembers(*memory, summary, capabilityText);
  return summary.ToString();
}

std::string dvmGetAsrXml() {
  if (!dvmIsHealthDriverAvailable()) return {};
  XmlObject summary = newSummary("ASR Info");
  for (const AsrItem& item : kAsrItems) {
    std::array<uint8_t, kAsrVariableSize> data{};
    uint32_t size = data.size();
    if (dvmReadEv(item.variable, data, &size)) addItem(summary, item.caption, item.format(data));
  }
  return summary.ToString();
}

std::string dvmGetApicXml() {
  if (!dvmIsHealthDriverAvailable()) return {};
  XmlObject summary = newSummary("APIC Info");
  if (const std::optional<TrsbktSettings> settings = readTrsbktSettings()) {
    const char* mode = kApicModeNames[static_cast<size_t>(settings->apicMode)];
    addItem(summary, "APIC Mode", translate(mode));
  }
  return summary.ToString();
}

void AddStructDataProperties(const StructData& data, XmlObject& element) {
  addMembers(data, element, textOf);
}

std::string ToCamelCase(std::string_view text) {
  if (text.empty()) return {};
  std::string result(1, ToLowerAscii(text.front()));
  bool capitalDue = false;
  for (const char c : text.substr(1)) {
    if (isBlankChar(c)) {
      capitalDue = true;
    } else {
      result += std::exchange(capitalDue, false) ? ToUpperAscii(c) : c;
    }
  }
  return result;
}

}  // namespace comprobe
