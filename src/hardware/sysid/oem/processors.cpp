#include <algorithm>
#include <string>

#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "hardware/smbios/structurewriter.h"
#include "hardware/sysid/oem/oemdecoders.h"

namespace comprobe {
namespace {

constexpr CodeName kProcessorRoles[] = {
    {0, "Application Processor"},
    {1, "Bootstrap Processor"},
};

std::string designatorText(uint8_t number) {
  return number == 0xFF ? translate("Not Used") : ULongToString(number);
}

}  // namespace

void DecodeSmbiosType197(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::TarvoProcessorInformation, "Processor Information");
  out.HexWord(wordAt(0x02), vocab::TarvoProcessorInformationHandle, "Processor Information Handle");
  out.HexWord(wordAt(0x04), vocab::TarvoProcessorInformationType4Handle,
              "Processor Information Type 4 Handle");
  out.Decimal(byteAt(0x06), vocab::TarvoProcessorAPICId, "Processor Information APIC ID");
  out.Named(byteAt(0x07), vocab::TarvoProcessorOEMStatus, "Processor Information OEM Status",
            kProcessorRoles);
  out.Text(byteAt(0x08), vocab::TarvoProcessorPhysicalSlotDesignator,
           "Processor Information Physical Slot Designator", designatorText);
  out.Text(byteAt(0x09), vocab::TarvoProcessorPhysicalSocketDesignator,
           "Processor Information Physical Socket Designator", designatorText);
  out.AppendTo(parent);
}

void DecodeSmbiosType199(const SmbiosStructure& structure, XmlObject& parent) {
  constexpr size_t kFirst = 0x04;
  constexpr size_t kSize = 12;
  const uint32_t count = structure.CountEntries(kFirst, kSize);

  StructureWriter out(structure, vocab::CPUMicrocodePatchSupport, "CPU Microcode Patch Support");
  out.Add(vocab::NumberOfPatches, "Number of Patches", count);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t patch = kFirst + i * kSize;
    out.HexDword(dwordAt(patch), vocab::PatchID, "Patch ID");
    out.HexDword(dwordAt(patch + 4), vocab::PatchDate, "Patch Date");
    out.HexDword(dwordAt(patch + 8), vocab::PatchCPUID, "Patch CPUID");
  }
  out.AppendTo(parent);
}

void DecodeSmbiosType211(const SmbiosStructure& structure, XmlObject& parent) {
  constexpr auto kValue = byteAt(0x06);
  constexpr Label kCaption = "Processor TControl Value";
  StructureWriter out(structure, vocab::ProcessorTcontrolInfo211, "Processor TControl Information");
  if (structure.Read(kValue) == 0) {
    out.Add(vocab::tcontrolvalue, kCaption, translate("No Information Available"), /*raw=*/0);
  } else {
    out.Decimal(kValue, vocab::tcontrolvalue, kCaption);
  }
  out.AppendTo(parent);
}

void DecodeSmbiosType215(const SmbiosStructure& structure, XmlObject& parent) {
  StructureWriter out(structure, vocab::vxShaftReplacementInfo215, "Shaft Replacement Information");
  out.Decimal(byteAt(0x05), vocab::ECCWarrantyThresholdCountL1L2,
              "ECC Warranty Threshold for Errors in L1/L2 cache per hr.");
  out.AppendTo(parent);
}

void DecodeSmbiosType217(const SmbiosStructure& structure, XmlObject& parent) {
  constexpr size_t kFirst = 0x04;
  constexpr size_t kSize = 2;
  const uint32_t count = structure.CountEntries(kFirst, kSize);

  StructureWriter out(structure, vocab::DOVProcessorDiodeOffset217, "DOV Processor Diode");
  for (uint32_t i = 0; i < count; ++i) {
    const auto diode = byteAt(kFirst + i * kSize + 1);
    const auto offset = diode.Bits(0, 5);
    if (structure.Read(offset) == 0) continue;
    const bool subtract = structure.Read(diode.Bit(7)) == 1;
    out.Add(vocab::ProcessorNumDiode, "Processor Number", i + 1);
    out.Decimal(offset, vocab::diodeoffset,
                subtract ? "Subtract Diode Offset Value" : "Add Diode Offset Value");
  }
  out.AppendTo(parent);
}

void DecodeSmbiosType220(const SmbiosStructure& structure, XmlObject& parent) {
  constexpr auto kCount = byteAt(0x04);
  constexpr size_t kFirst = 0x05;
  constexpr size_t kSize = 5;
  const uint32_t count =
      std::min<uint32_t>(structure.Read(kCount).value_or(0), structure.CountEntries(kFirst, kSize));

  StructureWriter out(structure, vocab::VXQSMBIOSLogicalProcessorMapping220,
                      "SMBIOS Logical Processor Mapping");
  out.Decimal(kCount, vocab::SMBIOS220numberoflogicalprocessors, "Number of Logical Processors");
  for (uint32_t i = 0; i < count; ++i) {
    const size_t processor = kFirst + i * kSize;
    out.Decimal(byteAt(processor), vocab::SMBIOS220apicid, "APIC ID");
    out.HexWord(wordAt(processor + 1), vocab::SMBIOS220_197handle, "Type 197 Handle");
    out.Decimal(byteAt(processor + 3), vocab::SMBIOS220core, "Logical Core Number");
    out.Decimal(byteAt(processor + 4), vocab::SMBIOS220thread, "Logical Thread Number");
  }
  out.AppendTo(parent);
}

}  // namespace comprobe
