#include "framework/devicetypetable.h"

#include "common/text/translator.h"

namespace comprobe {
namespace {

struct DeviceType {
  const char* name;
  const char* bitmap;
  const char* hotkey;
};

// clang-format off
constexpr DeviceType kDeviceTypes[] = {
    {"Keyboard",        "kbDevice.BMP", "k"},
    {"Hard Drive",      "HDSCSI.BMP",   "h"},
    {"CDROM Drive",     "cdrom.BMP",    "c"},
    {"Floppy Drive",    "diskette.BMP", "f"},
    {"Tape Drive",      "TAPE.BMP",     "t"},
    {"Zip Drive",       "zipDrive.BMP", "z"},
    {"DVD Drive",       "DVD.BMP",      "v"},
    {"Green Power LED", "PowerLed.BMP", "p"},
    {"Red Power LED",   "PowerLed.BMP", "l"},
    {"CDRW Drive",      "CDRWM.BMP",    "r"},
    {"DVDRW Drive",     "DVD.BMP",      "w"},
    {"Combo Drive",     "cdrom.BMP",    "m"},
};
// clang-format on

}  // namespace

void DeviceTypeTable::Fill() {
  for (const auto& [name, bitmap, hotkey] : kDeviceTypes) {
    rows_.push_back({translate(name), bitmap, hotkey});
  }
}

}  // namespace comprobe
