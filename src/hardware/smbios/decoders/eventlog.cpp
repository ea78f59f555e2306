#include "common/xml/vocabulary.h"
#include "hardware/smbios/decoders/decoders.h"
#include "hardware/smbios/structurewriter.h"

namespace comprobe {
namespace {

// clang-format off
constexpr CodeName kLogTypes[] = {
    {0x00, ""},
    {0x01, "Single-bit ECC Memory Error"},
    {0x02, "Multi-bit ECC Memory Error"},
    {0x03, "Parity Memory Error"},
    {0x04, "Bus Time-out"},
    {0x05, "I/O Channel Check"},
    {0x06, "Software NMI"},
    {0x07, "POST Memory Resize"},
    {0x08, "POST Error"},
    {0x09, "PCI Parity Error"},
    {0x0A, "PCI System Error"},
    {0x0B, "CPU Failure"},
    {0x0C, "EISA FailSafe Timer Time-out"},
    {0x0D, "Correctable Memory Log Disabled"},
    {0x0E, "Logging Disabled For Specific Event Type"},
    {0x0F, ""},
    {0x10, "System Limit Exceeded, e.g. Voltage or Temperature"},
    {0x11, "Asynchronous Hardware Timer Expired"},
    {0x12, "System Configuration Info"},
    {0x13, "Hard-disk Info"},
    {0x14, "System Reconfigured"},
    {0x15, "Uncorrectable CPU-complex Error"},
    {0x16, "Log Area Reset/Cleared"},
    {0x17, "System Boot"},
    {0x18, 0x7F, "Unused Type"},
    {0x80, 0xFE, "OEM Type"},
    {0xFF, "End of Log"},
};
// clang-format on

void addLogTypeDescriptors(StructureWriter& out, const SmbiosStructure& structure) {
  const size_t count = structure.Read(byteAt(0x15)).value_or(0);
  const size_t size = structure.Read(byteAt(0x16)).value_or(0);
  for (size_t i = 0; i < count; ++i) {
    const size_t descriptor = 0x17 + i * size;
    out.Named(byteAt(descriptor), vocab::logType, "Log Type", kLogTypes);
    out.HexWord(byteAt(descriptor + 1), vocab::logDataFormatType, "Log Variable Data Format Type");
    if (!structure.formatted().Has(descriptor, 2)) return;
  }
}

}  // namespace

void DecodeSmbiosType15(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::systemEventLog, "System Event Log");
  out.HexWord(wordAt(0x04), vocab::logAreaLength, "Log Area Length");
  out.HexWord(wordAt(0x06), vocab::logHdrStartOffset, "Log Header Start Offset");
  out.HexWord(wordAt(0x08), vocab::logDataStartOffset, "Log Data Start Offset");
  out.HexWord(byteAt(0x0A), vocab::logAccessMethod, "Log Access Method");
  out.HexWord(byteAt(0x0B), vocab::logStatus, "Log Status");
  out.HexDword(dwordAt(0x0C), vocab::logChangeToken, "Log Change Token");
  out.HexDword(dwordAt(0x10), vocab::logAccessMethodAddr, "Log Access Method Address");
  out.HexWord(byteAt(0x14), vocab::logHdrFormat, "Log Header Format");
  addLogTypeDescriptors(out, structure);
  out.AppendTo(parent);
}

}  // namespace comprobe
