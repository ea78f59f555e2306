/*
 * Decodes the voltage, temperature and current probes and the cooling devices of SMBIOS (types 26
 * to 29). The three probes have one layout, so a common function writes them and takes the
 * captions and the known locations as arguments. Each decoder first fills the shared location and
 * status lists, because statuses are looked up there. Measurements stay raw hexadecimal words. The
 * cooling decoder also checks its type and status codes before it builds its element.
 */
#include "common/debug/debuglog.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "hardware/smbios/decoders/decoders.h"
#include "hardware/smbios/decoders/invalidcodes.h"
#include "hardware/smbios/structurewriter.h"

namespace comprobe {
namespace {

// clang-format off
constexpr CodeName kLocations[] = {
    {0x00, ""},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "Processor"},
    {0x04, "Disk"},
    {0x05, "Peripheral Bay"},
    {0x06, "System Management Module"},
    {0x07, "Motherboard"},
    {0x08, "Memory Module"},
    {0x09, "Processor Module"},
    {0x0A, "Power Unit"},
    {0x0B, "Add-in Card"},
    {0x0C, "Front Panel Board"},
    {0x0D, "Back Panel Board"},
    {0x0E, "Power System Board"},
    {0x0F, "Drive Back Plane"},
};

// The status field has three bits, so 7 can occur without a name here; codeAndStatus leaves that
// to nameOrInvalid.
constexpr CodeName kStatuses[] = {
    {0x00, ""},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "OK"},
    {0x04, "Non-critical"},
    {0x05, "Critical"},
    {0x06, "Non-recoverable"},
};

// The codes skip from 0x09 to 0x10, which still fits the five bits of the type field.
constexpr CodeName kCoolingDeviceTypes[] = {
    {0x00, ""},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "Fan"},
    {0x04, "Centrifugal Blower"},
    {0x05, "Chip Fan"},
    {0x06, "Cabinet Fan"},
    {0x07, "Power Supply Fan"},
    {0x08, "Heat Pipe"},
    {0x09, "Integrated Refrigeration"},
    {0x10, "Active Cooling"},
};
// clang-format on

// Only a temperature probe has the last four locations.
constexpr NameList kElectricalLocations = NameList(kLocations).first(0x0C);

// The captions that differ between probes of one layout. A caption carries the unit of its raw
// value, so the two must be changed together.
struct ProbeCaptions {
  Label maximum;
  Label minimum;
  Label resolution;
  Label tolerance;
  Label accuracy;
  Label nominal;
};

// A resolution of 5 means 0.5 millivolts, and an accuracy of 150 means 1.5 percent.
constexpr ProbeCaptions kVoltageCaptions = {
    .maximum = "Maximum Level (millivolts)",
    .minimum = "Minimum Level (millivolts)",
    .resolution = "Resolution (tenths of millivolts)",
    .tolerance = "Tolerance (plus/minus millivolts)",
    .accuracy = "Accuracy (plus/minus 1/100th of a percent)",
    .nominal = "Nominal Value (millivolts)",
};

// The scales differ within one probe: 250 as nominal value is 25.0 degrees, while 250 as
// resolution is 0.25 degrees.
constexpr ProbeCaptions kTemperatureCaptions = {
    .maximum = "Maximum Temperature (1/10th degrees C)",
    .minimum = "Minimum Temperature (1/10th degrees C)",
    .resolution = "Resolution (1/1000th degrees C)",
    .tolerance = "Tolerance (plus/minus 1/10th degrees C)",
    .accuracy = "Accuracy (plus/minus 1/100th degrees C)",
    .nominal = "Nominal Value (1/10th degrees C)",
};

constexpr ProbeCaptions kCurrentCaptions = {
    .maximum = "Maximum Level (milliamps)",
    .minimum = "Minimum Level (milliamps)",
    .resolution = "Resolution (tenths of milliamps)",
    .tolerance = "Tolerance (plus/minus milliamps)",
    .accuracy = "Accuracy (plus/minus 1/100th of a percent)",
    .nominal = "Nominal Value (milliamps)",
};

// Temperature probes and cooling devices bring their own code tables, but they still need the
// statuses filled here.
void AddProbeLocationAndStatus() {
  smbiosDecoderNameLists().probeLocations.Fill(kElectricalLocations);
  smbiosDecoderNameLists().probeStatuses.Fill(kStatuses);
}

// Describes a byte with a code of `names` in bits 0 to 4 and a status in bits 5 to 7.
auto codeAndStatus(Label label, NameList names) {
  return [label, names](uint8_t byte) {
    // Fetched when a byte is described, not when the function is made, so the list must be filled
    // by then.
    const NameList statuses = smbiosDecoderNameLists().probeStatuses.names();
    // 0x67 splits into code 7 and status 3, and for a probe reads Location: Motherboard, Status:
    // OK.
    return label.Text() + nameOrInvalid(names, bitRange(byte, 0, 4)) + ", " +
           translate("Status: ") + nameOrInvalid(statuses, bitRange(byte, 5, 7));
  };
}

// Never scaled: the unit stands in the caption.
std::string describeMeasurement(uint16_t value) {
  constexpr uint16_t kUnknown = 0x8000;
  // Zero is an ordinary reading here and is printed; 0x8000 alone stands for unknown.
  return value != kUnknown ? hexWordText(value) : translate("Unknown");
}

// The OEM doubleword at 0x10 separates the nominal value at 0x14 from the other measurements, so
// the offsets do not run on in steps of two.
void addProbe(StructureWriter& out, NameList locations, const ProbeCaptions& captions) {
  out.String(0x04, vocab::probeDescription, "Probe Description");
  out.TextWithRaw(byteAt(0x05), vocab::probeLocationAndStatus, "Probe Location and Status",
                  codeAndStatus("Location: ", locations));
  out.Text(wordAt(0x06), vocab::probeMaximumValue, captions.maximum, describeMeasurement);
  out.Text(wordAt(0x08), vocab::probeMinimumValue, captions.minimum, describeMeasurement);
  out.Text(wordAt(0x0A), vocab::probeResolution, captions.resolution, describeMeasurement);
  out.Text(wordAt(0x0C), vocab::probeTolerance, captions.tolerance, describeMeasurement);
  out.Text(wordAt(0x0E), vocab::probeAccuracy, captions.accuracy, describeMeasurement);
  out.HexDword(dwordAt(0x10), vocab::oemSpecific, "OEM Specific Information");
  out.Text(wordAt(0x14), vocab::probeNominalValue, captions.nominal, describeMeasurement);
}

// Logs and checks both parts of the byte, the type first. A missing byte leaves nothing to check,
// and the decoder still goes on to its element.
void checkCoolingDevice(const SmbiosStructure& structure, SmbiosField<uint8_t> typeAndStatus,
                        XmlObject& parent) {
  const std::optional<uint8_t> byte = structure.Read(typeAndStatus);
  if (!byte) return;

  debugPrintf("Cooling Device Type: %02x\n", bitRange(*byte, 0, 4));
  checkDeviceType(structure, typeAndStatus.Bits(0, 4), kCoolingDeviceTypes, parent);
  debugPrintf("Cooling Device Status: %02x\n", bitRange(*byte, 5, 7));
  checkStatus(structure, typeAndStatus.Bits(5, 7), kStatuses, parent);
}

}  // namespace

void DecodeSmbiosType26(const SmbiosStructure& structure, XmlObject& parent) {
  AddProbeLocationAndStatus();
  StructureWriter out(structure, vocab::voltageProbe, "Voltage Probe");
  // Electrical probes take the shortened list, so codes 0x0C to 0x0F have no name here, although a
  // temperature probe has names for them.
  addProbe(out, smbiosDecoderNameLists().probeLocations.names(), kVoltageCaptions);
  out.AppendTo(parent);
}

void DecodeSmbiosType27(const SmbiosStructure& structure, XmlObject& parent) {
  constexpr auto kTypeAndStatus = byteAt(0x06);
  AddProbeLocationAndStatus();
  checkCoolingDevice(structure, kTypeAndStatus, parent);

  StructureWriter out(structure, vocab::coolingDevice, "Cooling Device");
  out.HexWord(wordAt(0x04), vocab::tempProbeHandle, "Temperature Probe Handle");
  out.TextWithRaw(kTypeAndStatus, vocab::devTypeAndStatus, "Cooling Device Type and Status",
                  codeAndStatus("Device Type: ", kCoolingDeviceTypes));
  out.HexWord(byteAt(0x07), vocab::coolingUnitGroup, "Cooling Unit Group");
  out.HexDword(dwordAt(0x08), vocab::oemSpecific, "OEM Specific Information");
  out.Text(wordAt(0x0C), vocab::coolingNominalSpeed, "Cooling Device Nominal Speed (RPM)",
           describeMeasurement);
  out.AppendTo(parent);
}

void DecodeSmbiosType28(const SmbiosStructure& structure, XmlObject& parent) {
  AddProbeLocationAndStatus();
  StructureWriter out(structure, vocab::temperatureProbe, "Temperature Probe");
  // The full table is passed directly, since the shared list was filled without the last four
  // locations.
  addProbe(out, kLocations, kTemperatureCaptions);
  out.AppendTo(parent);
}

void DecodeSmbiosType29(const SmbiosStructure& structure, XmlObject& parent) {
  AddProbeLocationAndStatus();
  StructureWriter out(structure, vocab::currentProbe, "Electrical Current Probe");
  addProbe(out, smbiosDecoderNameLists().probeLocations.names(), kCurrentCaptions);
  out.AppendTo(parent);
}

}  // namespace comprobe
