// FRU EEPROMs, read over the diagnosis channel.

#include <exception>

#include "common/debug/debuglog.h"
#include "common/text/format.h"
#include "common/xml/vocabulary.h"
#include "hardware/mgmt/controller/errors.h"
#include "hardware/mgmt/controller/frureader.h"
#include "hardware/mgmt/controller/sessions.h"
#include "hardware/mgmt/wendlecontroller.h"
#include "hardware/sysid/unprobedevice.h"

namespace comprobe {
namespace {

/// An EEPROM with two offset bytes, behind an open diagnosis channel.
class FruEeprom {
 public:
  FruEeprom(WendleController& controller, uint8_t engine, uint8_t address, bool lowByteFirst)
      : controller_(controller), engine_(engine), address_(address), lowByteFirst_(lowByteFirst) {}

  /// False when there is no such device.
  bool ReadHeader() {
    try {
      Read(0, std::span(image_).first<kFruHeaderSize>());
      return true;
    } catch (const KorError& error) {
      debugPrintf("Failed to read Fru Header DATA on I2C Controller\n");
      if (MeansAbsent(error)) return false;
      throw;
    }
  }

  /// Answers the image that is to be parsed.
  ByteView ReadRest(VxFruParser& parser) {
    const auto readAll = [this](uint16_t offset, std::span<uint8_t> chunk) {
      // A gap would pass for zeros in the EEPROM, and so for part of an identifier.
      if (Read(offset, chunk) < chunk.size()) throw I2CReplyError(I2CReplyCode::InvalidReadCount);
    };
    try {
      return {image_.data(), readRestOfFru(parser, image_, readAll)};
    } catch (const std::exception&) {
      debugPrintf("Failed to read rest of Fru DATA on I2C Controller\n");
      throw;
    }
  }

 private:
  static bool MeansAbsent(const KorError& error) {
    const auto* refusal = dynamic_cast<const I2CReplyError*>(&error);
    return refusal != nullptr && (refusal->code() == I2CReplyCode::NoAcknowledge ||
                                  refusal->code() == I2CReplyCode::LostArbitration);
  }

  size_t Read(uint16_t offset, std::span<uint8_t> chunk) {
    const auto low = static_cast<uint8_t>(offset);
    const auto high = static_cast<uint8_t>(offset >> 8);
    return controller_.PowerSupplyDiagnosisWriteRead(
        engine_, address_, chunk, lowByteFirst_ ? std::array{low, high} : std::array{high, low});
  }

  WendleController& controller_;
  uint8_t engine_;
  uint8_t address_;
  bool lowByteFirst_;
  std::array<uint8_t, FRU_MAX_SIZE> image_{};
};

}  // namespace

std::string WendleController::GetFruData(uint8_t engine, uint8_t address, bool lowByteFirst,
                                         const std::string& name, FruOutputMode mode) {
  debugPrintf("\n In WendleController::GetFruData\n");
  VxFruParser parser;
  parser.SetName(name);
  FruEeprom eeprom(*this, engine, address, lowByteFirst);

  const ChannelLock lock;
  DiagnosisSession session(*this, lock);
  std::string text;
  if (eeprom.ReadHeader()) {
    text = parser.Parse(eeprom.ReadRest(parser), mode).ToString();
    debugPrintf("Fru Data: \n %s \n", text.c_str());
  }
  session.Finish();
  return text;
}

std::string WendleController::GetMezzanineFruData(uint8_t bus, uint8_t address, bool lowByteFirst,
                                                  const std::string& name) {
  return GetFruData(bus, address, lowByteFirst, name, FruOutputMode::MultiRecord);
}

void WendleController::GetMezzanineFruValues(uint8_t slot, std::vector<std::string>& values) {
  std::vector<MezzanineEntry> entries;
  if (!GetMezzanineSlots(slot, entries)) {
    throw KorError("Invalid or missing sysconf entry for ",
                   stringPrintf("MEZZ FRU entry for slot Number = %d\n", slot));
  }
  for (const MezzanineEntry& entry : entries) {
    debugPrintf("The i2c bus = %x i2c dev = %x\n", entry.bus, entry.device);
    const XmlObject fru(
        GetMezzanineFruData(entry.bus, entry.device, entry.config != 0, entry.name));
    for (const XmlObject* property : fru.GetChildren(vocab::property)) {
      values.push_back(property->GetAttribute(vocab::value));
    }
  }
}

}  // namespace comprobe
