#include "hardware/sysid/pcivendors.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "common/debug/debuglog.h"
#include "common/files/files.h"
#include "common/memory/allocation.h"
#include "common/text/numbers.h"
#include "vm/osi/checkedarray.h"

namespace comprobe {
namespace {

using PciVendorList = CheckedPtrArray<PciVendorEntry>;

constexpr const char* kVendorFile = "./pcivendors.txt";
constexpr size_t kNameColumn = 5;

PciVendorList& vendorList() {
  static PciVendorList list;
  return list;
}

bool isVisibleAscii(uint8_t byte) { return byte > 0x20 && byte < 0x80; }

void LoadPciVendorList(PciVendorList& list) {
  const File file = openFile(kVendorFile, "r");
  if (!file) {
    debugPrintf("unable to open %s\n", kVendorFile);
    return;
  }

  char line[1024];  // A longer line counts as several.
  while (std::fgets(line, sizeof line, file.get()) != nullptr) {
    std::optional<PciVendorEntry> vendor = parsePciVendorLine(ByteView::OfText(line));
    if (!vendor) continue;
    if (auto entry = makeOrNull<PciVendorEntry>(std::move(*vendor))) list.Append(std::move(entry));
  }
}

// Not `std::lower_bound`, whose result is undefined for a file that is out of order.
const PciVendorEntry* findByHalving(const PciVendorList& list, uint16_t id) {
  int64_t low = 0;
  int64_t high = int64_t{list.GetCount()} - 1;
  while (low <= high) {
    const int64_t middle = (low + high) / 2;
    const PciVendorEntry& entry = *list.At(static_cast<uint32_t>(middle));
    if (entry.id == id) return &entry;
    if (entry.id < id) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return nullptr;
}

// The last resort. The companion library offers no vendor names, so it finds none.
bool GetPciVendorNameFromLibrary(uint16_t /*id*/, std::string& /*name*/) { return false; }

}  // namespace

void createPciVendorList() { vendorList(); }

bool GetPciVendorName(uint16_t id, std::string& name) {
  PciVendorList& list = vendorList();
  if (list.GetCount() == 0) LoadPciVendorList(list);

  const PciVendorEntry* vendor = findByHalving(list, id);
  if (vendor == nullptr) return GetPciVendorNameFromLibrary(id, name);
  name = vendor->name;
  return true;
}

std::optional<PciVendorEntry> parsePciVendorLine(ByteView line) {
  const auto id = scanHex(line.Chars());
  if (!id) return std::nullopt;

  std::string_view name = line.Clip(kNameColumn).Chars();
  while (!name.empty() && !isVisibleAscii(name.back())) name.remove_suffix(1);
  return PciVendorEntry{static_cast<uint16_t>(*id), std::string(name)};
}

}  // namespace comprobe
