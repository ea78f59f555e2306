// The FruData tree. Its nameless elements set the indentation of the text that callers receive.

#include <algorithm>
#include <iterator>
#include <utility>

#include "common/text/strings.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "hardware/mgmt/fru/fruparser.h"

namespace comprobe {
namespace {

// By `FruParseStatus`.
constexpr const char* kStatusMessages[] = {
    "FRU EEPROM parsed OK...",
    "Invalid FRU EEPROM sized passed check FRU_MAX_SIZE",
    "Failed to get a valid EEPROM header!",
    "Internal code error determining section or multi-record type",
    "FRU Internal section header revision check failure. Expecting 0x01",
    "FRU Chassis section header revision check failure. Expecting 0x01",
    "FRU Board section header revision check failure. Expecting 0x01",
    "FRU Product section header revision check failure. Expecting 0x01",
    "MultiRecord type needs to be added to parsing code",
    "MultiRecord subtype needs to be added to parsing code",
    "Internal error accessing Header indexing",
    "Internal error indexing EEPROM buffer",
    "UNKNOWN error parsing FRU EEPROM",
    "Area length to request is invalid!",
    "Unknown Error",
};

constexpr const char* kDeviceCaption = "Mezzanine Fru Data";

std::string statusMessage(FruParseStatus status) {
  const auto code = static_cast<size_t>(status);
  return code < std::size(kStatusMessages) ? translate(kStatusMessages[code]) : "Unknown\n";
}

bool isLetterOrDigit(char c) { return isLetterChar(c) || isDigitChar(c); }

XmlObject holding(XmlObject child, std::string_view name = {}) {
  XmlObject holder = XmlObject::Named(name);
  holder.AddChild(std::move(child));
  return holder;
}

XmlObject errorOutput(const char* name, const char* caption) {
  XmlObject properties;
  properties.AddProperty(name, translate(caption), translate("Verify FRU data"));
  return holding(std::move(properties));
}

void addText(XmlObject& out, const char* name, const char* caption, const std::string& text) {
  if (!text.empty()) out.AddProperty(name, translate(caption), trimBlanks(text));
}

void addChassis(XmlObject& out, const FruChassisInfo& chassis) {
  addText(out, "chassisPartNumber", "Chassis part number", chassis.partNumber);
  addText(out, "chassisSerialNumber", "Chassis serial number", chassis.serialNumber);
}

void addBoard(XmlObject& out, const FruBoardInfo& board) {
  addText(out, "boardManufactureName", "Board Area Manufacturer name", board.manufacturer);
  addText(out, "boardProductName", "Board Area Product name", board.productName);
  if (!board.serialNumber.empty()) {
    out.AddProperty(
        "isBoardSerialNumberValid", translate("Is the Board Area Serial number valid?"),
        translate(std::ranges::all_of(board.serialNumber, isLetterOrDigit) ? "Yes" : "No"));
  }
  addText(out, "boardSerialNumber", "Board Area Serial number", board.serialNumber);
  addText(out, "boardOEMAssemblyPartNumber", "Board Area OEM Part number",
          board.oemAssemblyPartNumber);
  addText(out, "boardSparePartNumber", "Board Area Spare Part number", board.partNumber);
  addText(out, "boardFruFileId", "Board Area FRU file ID", board.fruFileId);
}

void addProduct(XmlObject& out, const FruProductInfo& product) {
  addText(out, "productManufactureName", "Product Area Manufacturer name", product.manufacturer);
  addText(out, "productProductName", "Product Area Product name", product.productName);
  addText(out, "productSKUNumber", "Product Area SKU number", product.partNumber);
  addText(out, "productVersionNumber", "Product Area Version", product.version);
  addText(out, "productSerialNumber", "Product Area Serial Number", product.serialNumber);
  addText(out, "productAssetTag", "Product Area Asset Tag", product.assetTag);
  if (product.checksum != 0) {
    out.AddProperty("productChecksum", translate("Product Area Checksum"), product.checksum);
  }
}

void addPorts(XmlObject& out, const FruMezzanineInfo& mezzanine) {
  int number = 0;
  const auto add = [&](const std::string& id) {
    const std::string suffix = std::to_string(number);
    out.AddProperty("MezzPortID" + suffix, translate("World Wide Part Number") + suffix, id);
  };
  for (const FruMezzaninePort& port : mezzanine.ports) {
    if (!port.present) continue;
    add(port.id);
    ++number;
  }
  if (!mezzanine.hasAddressList) return;
  for (const std::string& address : mezzanine.addresses) {
    if (!address.empty()) add(address);
    ++number;
  }
}

std::string dumpRow(ByteView row) {
  constexpr size_t kGroupSize = 4;
  std::string digits;
  std::string characters;
  for (; !row.empty(); row = row.Clip(kGroupSize)) {
    for (const char c : row.Clip(0, kGroupSize).Chars()) {
      digits += stringPrintf("%02X ", static_cast<uint8_t>(c));
      characters += stringPrintf("%2c ", isLetterOrDigit(c) || c == '-' || c == ' ' ? c : '.');
    }
    digits += "  ";
    characters += "  ";
  }
  return digits + "________________" + characters;
}

}  // namespace

XmlObject VxFruParser::GetSizeErrorOutput() {
  return errorOutput("fruReadBufEmptyError", "EEPROM read failure");
}

XmlObject VxFruParser::GetHeaderErrorOutput(ByteView image) const {
  XmlObject output = errorOutput("fruHeaderError", "FRU Header is invalid");
  output.AddChild(GetRawDump(image));
  return output;
}

XmlObject VxFruParser::GetOutput(ByteView image, FruOutputMode mode) const {
  if (mode >= FruOutputMode::InternalUse && mode <= FruOutputMode::MultiRecord) {
    return holding(holding(holding(GetNamedProperties(mode), "MultiRecordSection")));
  }
  XmlObject contents = holding(GetNamedProperties(FruOutputMode::Full));
  contents.AddChild(GetRawDump(image));
  XmlObject device = GetMezzanineDevice();
  device.AddChild(holding(std::move(contents)));
  return device;
}

XmlObject VxFruParser::GetNamedProperties(FruOutputMode mode) const {
  const bool full = mode == FruOutputMode::Full;
  const auto shows = [&](FruSectionType area) {
    return AreaOffset(area) != 0 && (full || static_cast<int>(mode) == static_cast<int>(area));
  };

  XmlObject out;
  if (full) addText(out, "fruStatus", "FRU Status", statusMessage(status_));
  if (shows(FruSectionType::InternalUse)) {
    // Nothing of this area is decoded; front ends expect the chassis number in its place.
    out.AddProperty("chassisPartNumber", translate("Chassis Number"),
                    trimBlanks(chassis_.partNumber));
  }
  if (shows(FruSectionType::Chassis)) addChassis(out, chassis_);
  if (shows(FruSectionType::Board)) addBoard(out, board_);
  if (shows(FruSectionType::Product)) addProduct(out, product_);
  if (shows(FruSectionType::MultiRecordHeader)) addPorts(out, mezzanine_);
  return out;
}

XmlObject VxFruParser::GetMezzanineDevice() const {
  XmlObject device = XmlObject::Named(vocab::device);
  device.SetAttribute(vocab::name, name_);
  device.SetAttribute(vocab::class_, "bladesOption");
  device.SetAttribute(vocab::caption, kDeviceCaption);
  device.SetAttribute(vocab::description,
                      board_.productName.empty() ? kDeviceCaption : trimBlanks(board_.productName));
  return device;
}

XmlObject VxFruParser::GetRawDump(ByteView image) const {
  constexpr size_t kRowSize = 16;
  XmlObject dump = XmlObject::Named(vocab::structure);
  dump.SetAttribute(vocab::name, "RawFruData_" + name_);
  dump.SetAttribute(vocab::caption, "Fru Data from EEPROM");
  dump.MarkPropertyKind(PropertyKind::TechDetail);

  for (size_t offset = 0; offset < image.size(); offset += kRowSize) {
    const ByteView bytes = image.Clip(offset, kRowSize);
    const std::string label = stringPrintf("%04zX - %04zX", offset, offset + bytes.size() - 1);
    XmlObject& row = dump.AddChild(XmlObject::Named(vocab::property));
    row.SetAttribute(vocab::name, label);
    row.SetAttribute(vocab::caption, label);
    row.MarkPropertyKind(PropertyKind::HexData);
    row.SetAttribute(vocab::value, dumpRow(bytes));
  }
  return dump;
}

}  // namespace comprobe
