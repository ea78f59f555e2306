#pragma once

#include <cstdint>
#include <string>

// The names of PCI boards come from two lists, which every call reads again; a malformed one raises
// the parser's error. An id is the vendor and device, with or without sub-vendor and subsystem.
//
//     <QzBoardList>
//       <PCI>
//         <dev id="7A0100027A010003">
//           <name>Some Adapter</name>
//           <HardwareErrorsSupport>1</HardwareErrorsSupport>
//         </dev>
//       </PCI>
//       <Controllers><dev id="7A010004"><name>Some Controller</name></dev></Controllers>
//     </QzBoardList>

namespace comprobe {

/// "pciboards.xml" or "allboards.xml", of "/tarvo/utils" or else the current directory.
enum class BoardList { PciBoards, AllBoards };

/// The names that a board list uses.
struct BoardListNames {
  static constexpr const char* kRoot = "QzBoardList";
  static constexpr const char* kPci = "PCI";
  static constexpr const char* kControllers = "Controllers";
  static constexpr const char* kBoard = "dev";
  static constexpr const char* kId = "id";

  // The fields of a board.
  static constexpr const char* kName = "name";
  static constexpr const char* kPhyType = "PhyType";
  static constexpr const char* kHardwareErrors = "HardwareErrorsSupport";
  static constexpr const char* kFormatErrors = "FormatErrorsSupport";
  static constexpr const char* kPredictiveFailures = "PredictiveFailureErrorsSupport";
};

struct PciBoardId {
  uint16_t vendor = 0;
  uint16_t device = 0;
  uint16_t subVendor = 0;
  uint16_t subsystem = 0;
};

/// The kinds of error that a board can report; each is 0 when it cannot.
struct PciErrorSupport {
  uint8_t hardware = 0;
  uint8_t format = 0;
  uint8_t predictiveFailure = 0;
};

/// Builds the mutexes of the two lists. A row of the load-time list.
void createBoardListMutexes();

// These lookups take an id in either case, and leave `text` empty when they answer false.

/// A field of the board with all four ids, else of the one with the vendor and device alone.
bool GetPciBoardName(const std::string& field, std::string& text, const PciBoardId& id,
                     BoardList list);

/// The same in the list of all boards, then in that of PCI boards.
bool GetPciBoardNameAnyList(const std::string& field, std::string& text, const PciBoardId& id);

/// The board's name in the list, else its `GetPciSummaryDescription`.
bool GetPciBoardNameById(uint16_t vendor, uint16_t device, std::string& text, BoardList list);
bool GetPciBoardNameBySubsystem(const PciBoardId& id, std::string& text, BoardList list);

/// The best name from every source: by subsystem before by id, all boards before PCI boards.
bool GetPciBoardDescription(std::string& text, const PciBoardId& id);

// These want the id in upper case and the root named exactly, and leave their output alone when
// they answer false.

/// `boardId` is the vendor above the device. Looks in the list of PCI boards.
bool GetPciBoardErrorSupport(uint32_t boardId, PciErrorSupport& support);
bool dvmGetPciBoardErrorSupport(uint32_t boardId, PciErrorSupport& support);

/// Looks under "PCI", or under "Controllers" when the sub-vendor and the subsystem are both 0.
bool FindBoardNameInAllBoards(const PciBoardId& id, std::string& name);

/// The description of the first such function in the companion library's PCI summary, if it has
/// one. The summary is asked only on a machine without the kernel driver; elsewhere this is false.
bool GetPciSummaryDescription(uint16_t vendor, uint16_t device, std::string& text);
bool GetPciSummaryDescription(const PciBoardId& id, std::string& text);

}  // namespace comprobe
