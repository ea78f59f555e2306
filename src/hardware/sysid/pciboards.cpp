#include "hardware/sysid/pciboards.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "common/text/format.h"
#include "common/text/numbers.h"
#include "common/threads/mutex.h"
#include "common/xml/vocabulary.h"
#include "common/xml/xmlobject.h"
#include "hardware/sysid/lhwlibrary.h"
#include "vm/osi/driver.h"

namespace comprobe {
namespace {

using Names = BoardListNames;

struct BoardListMutexes {
  Mutex allBoards;
  Mutex pciBoards;
};

BoardListMutexes& mutexes() {
  static BoardListMutexes instance;
  return instance;
}

// The first of the files that is a board list, else whatever the last one holds. Each caller gets a
// document of its own; the mutex spares a second thread the slow wait for the file's lock.
XmlObject loadBoardList(Mutex& mutex, std::initializer_list<const char*> paths) {
  const MutexLock lock(mutex);
  XmlObject list;
  for (const char* path : paths) {
    list = {};
    list.Load(path);
    if (list.name() == Names::kRoot) break;
  }
  return list;
}

XmlObject GetAllBoardsList() {
  return loadBoardList(mutexes().allBoards, {"/tarvo/utils/allboards.xml", "./allboards.xml"});
}

XmlObject GetPciBoardsList() {
  return loadBoardList(mutexes().pciBoards, {"/tarvo/utils/pciboards.xml", "./pciboards.xml"});
}

std::string shortIdText(const PciBoardId& id) {
  return stringPrintf("%04X%04X", id.vendor, id.device);
}

std::string longIdText(const PciBoardId& id) {
  return shortIdText(id) + stringPrintf("%04X%04X", id.subVendor, id.subsystem);
}

std::string boardField(const XmlObject& list, const std::string& id, const std::string& field) {
  return list.GetValue("PCI/dev[@id='" + id + "']/" + field);
}

// The boards with exactly this id in the first section of that name.
std::vector<const XmlObject*> exactBoards(const XmlObject& list, const char* sectionName,
                                          const std::string& id) {
  const XmlObject* section = list.FindFirst(sectionName);
  if (list.name() != Names::kRoot || section == nullptr) return {};
  std::vector<const XmlObject*> boards = section->GetChildren(Names::kBoard);
  std::erase_if(boards, [&](auto* board) { return board->GetAttribute(Names::kId) != id; });
  return boards;
}

struct IdProperty {
  const char* name;
  uint16_t value;
};

bool findSummaryDescription(std::initializer_list<IdProperty> ids, std::string& text) {
  if (IsKernelDriverAvailable()) return false;

  const XmlObject summary(dvmGetPCISummary());
  for (const XmlObject& function : summary.children()) {
    const auto matches = [&](const IdProperty& id) {
      const auto value = scanHex(function.GetPropertyValue(id.name));
      return value && static_cast<uint16_t>(*value) == id.value;
    };
    if (std::ranges::all_of(ids, matches)) {
      text = function.GetAttribute(vocab::description, text);
      return true;
    }
  }
  return false;
}

}  // namespace

void createBoardListMutexes() { mutexes(); }

bool GetPciBoardName(const std::string& field, std::string& text, const PciBoardId& id,
                     BoardList list) {
  text.clear();
  const XmlObject boards = list == BoardList::AllBoards ? GetAllBoardsList() : GetPciBoardsList();
  text = boardField(boards, longIdText(id), field);
  if (text.empty()) text = boardField(boards, shortIdText(id), field);
  return !text.empty();
}

bool GetPciBoardNameAnyList(const std::string& field, std::string& text, const PciBoardId& id) {
  return GetPciBoardName(field, text, id, BoardList::AllBoards) ||
         GetPciBoardName(field, text, id, BoardList::PciBoards);
}

bool GetPciBoardNameById(uint16_t vendor, uint16_t device, std::string& text, BoardList list) {
  return GetPciBoardName(Names::kName, text, {vendor, device}, list) ||
         GetPciSummaryDescription(vendor, device, text);
}

bool GetPciBoardNameBySubsystem(const PciBoardId& id, std::string& text, BoardList list) {
  return GetPciBoardName(Names::kName, text, id, list) || GetPciSummaryDescription(id, text);
}

bool GetPciBoardDescription(std::string& text, const PciBoardId& id) {
  std::string name;
  const bool found = GetPciBoardNameBySubsystem(id, name, BoardList::AllBoards) ||
                     GetPciBoardNameBySubsystem(id, name, BoardList::PciBoards) ||
                     GetPciBoardNameById(id.vendor, id.device, name, BoardList::AllBoards) ||
                     GetPciBoardNameById(id.vendor, id.device, name, BoardList::PciBoards);
  text = name;
  return found;
}

bool GetPciBoardErrorSupport(uint32_t boardId, PciErrorSupport& support) {
  const XmlObject list = GetPciBoardsList();
  const auto boards = exactBoards(list, Names::kPci, stringPrintf("%08X", boardId));
  if (boards.empty()) return false;

  const auto flag = [&](const char* field) -> uint8_t {
    const XmlObject* child = boards.front()->FindFirst(field);
    return child != nullptr ? static_cast<uint8_t>(scanDecimal(child->text())) : 0;
  };
  support = {.hardware = flag(Names::kHardwareErrors),
             .format = flag(Names::kFormatErrors),
             .predictiveFailure = flag(Names::kPredictiveFailures)};
  return true;
}

bool dvmGetPciBoardErrorSupport(uint32_t boardId, PciErrorSupport& support) {
  return GetPciBoardErrorSupport(boardId, support);
}

bool FindBoardNameInAllBoards(const PciBoardId& id, std::string& name) {
  const XmlObject list = GetAllBoardsList();
  const bool hasSubsystem = id.subVendor != 0 || id.subsystem != 0;
  const auto boards = hasSubsystem ? exactBoards(list, Names::kPci, longIdText(id))
                                   : exactBoards(list, Names::kControllers, shortIdText(id));
  for (const XmlObject* board : boards) {
    if (const XmlObject* field = board->FindFirst(Names::kName)) {
      name = field->text();
      return true;
    }
  }
  return false;
}

bool GetPciSummaryDescription(uint16_t vendor, uint16_t device, std::string& text) {
  return findSummaryDescription({{vocab::vendorID, vendor}, {vocab::deviceID, device}}, text);
}

bool GetPciSummaryDescription(const PciBoardId& id, std::string& text) {
  return findSummaryDescription({{vocab::vendorID, id.vendor},
                                 {vocab::deviceID, id.device},
                                 {vocab::subVendorID, id.subVendor},
                                 {vocab::subsystemID, id.subsystem}},
                                text);
}

}  // namespace comprobe
