/*
 * Describes a memory error structure as an XML element, for both the 32-bit and the 64-bit layout.
 * The entry point picks the address width from the structure type, and one template does the rest,
 * deriving the offsets behind the first address from that width. The describe functions replace
 * the reserved unknown values with a word and print other values in hexadecimal.
 */
#include <limits>

#include "common/text/numbers.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "hardware/smbios/decoders/decoders.h"
#include "hardware/smbios/structurewriter.h"

namespace comprobe {
namespace {

// clang-format off
constexpr CodeName kErrorTypes[] = {
    {0x00, ""},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "OK"},
    {0x04, "Bad Read"},
    {0x05, "Parity Error"},
    {0x06, "Single-bit Error"},
    {0x07, "Double-bit Error"},
    {0x08, "Multi-bit Error"},
    {0x09, "Nibble Error"},
    {0x0A, "Checksum Error"},
    {0x0B, "CRC Error"},
    {0x0C, "Corrected Single-bit Error"},
    {0x0D, "Corrected Error"},
    {0x0E, "Uncorrectable Error"},
};

constexpr CodeName kGranularities[] = {
    {0x00, ""},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "Device Level"},
    {0x04, "Memory Partition Level"},
};

constexpr CodeName kOperations[] = {
    {0x00, ""},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "Read"},
    {0x04, "Write"},
    {0x05, "Partial Write"},
};
// clang-format on

// An address or a resolution that is not known has its top bit set, and no other.
template <typename T>
constexpr T kUnknown = T{1} << (std::numeric_limits<T>::digits - 1);

// Zero is the unknown mark here, unlike the addresses and the resolution, where zero is printed as
// an ordinary value.
std::string describeSyndrome(uint32_t syndrome) {
  return syndrome != 0 ? hexQwordText(syndrome) : translate("Unknown");
}

template <typename Address>
std::string describeAddress(Address address) {
  // Two hexadecimal digits for each byte: 8 for a 32-bit address and 16 for a 64-bit one.
  constexpr int kDigits = 2 * sizeof(Address);
  if (address == kUnknown<Address>) return translate("Unknown");
  return hexText(address, kDigits);
}

std::string describeResolution(uint32_t bytes) {
  return bytes != kUnknown<uint32_t> ? hexDwordText(bytes) : translate("Unknown");
}

template <typename Address>
void decodeMemoryError(const SmbiosStructure& structure, Label caption, XmlObject& parent) {
  // The fields before 0x0B are common to both layouts; what follows moves with the address width.
  // For 32 bits the device address is at 0x0F and the resolution at 0x13, for 64 bits they are at
  // 0x13 and 0x1B.
  constexpr SmbiosField<Address> kArrayAddress{0x0B};
  constexpr SmbiosField<Address> kDeviceAddress{kArrayAddress.offset + sizeof(Address)};
  constexpr auto kResolution = dwordAt(kDeviceAddress.offset + sizeof(Address));

  // Front ends know both widths by this one key.
  StructureWriter out(structure, vocab::memError32BitInfo, caption);
  out.Named(byteAt(0x04), vocab::errorType, "Error Type", kErrorTypes);
  out.Named(byteAt(0x05), vocab::errorGranularity, "Error Granularity", kGranularities);
  out.Named(byteAt(0x06), vocab::errorOperation, "Error Operation", kOperations);
  out.Text(dwordAt(0x07), vocab::vendorECCSyndrome, "Vendor ECC Syndrome", describeSyndrome);
  out.Text(kArrayAddress, vocab::memArrayErrAddress, "Memory Array Error Address",
           describeAddress<Address>);
  out.Text(kDeviceAddress, vocab::devErrorAddress, "Device Error Address",
           describeAddress<Address>);
  out.Text(kResolution, vocab::errorResolution, "Error Resolution", describeResolution);
  out.AppendTo(parent);
}

}  // namespace

void DecodeSmbiosType18(const SmbiosStructure& structure, XmlObject& parent) {
  constexpr uint8_t kTypeWithWideAddresses = 33;
  // Structures of other types take the 32-bit layout, so a caller must pass only types that have
  // one of these two.
  if (structure.type() == kTypeWithWideAddresses) {
    decodeMemoryError<uint64_t>(structure, "64-Bit Memory Error Info", parent);
  } else {
    decodeMemoryError<uint32_t>(structure, "32-Bit Memory Error Info", parent);
  }
}

}  // namespace comprobe
