#include "comprobe/loadtime.h"

#include <string>

#include "common/errors/errorcatalogue.h"
#include "common/persistence/classregistry.h"
#include "common/repository/datarepository.h"
#include "common/text/translator.h"
#include "common/xml/xmlobject.h"
#include "comprobe/externaltest.h"
#include "comprobe/internaltest.h"
#include "comprobe/registertest.h"
#include "comprobe/serialtestcomponent.h"
#include "comprobe/windows/winserialdevice.h"
#include "framework/exports.h"
#include "framework/interface.h"
#include "framework/parameterlist.h"
#include "framework/searchdevice.h"
#include "framework/writedirectory.h"
#include "hardware/health/facade.h"
#include "hardware/mgmt/wendlecontroller.h"
#include "hardware/smbios/namelist.h"
#include "hardware/sysid/pciboards.h"
#include "hardware/sysid/pcivendors.h"
#include "settings.h"
#include "vm/osi/driver.h"
#include "vm/osi/environment.h"
#include "vm/osi/hardwareresource.h"
#include "vm/osi/private/hwresio.h"

namespace comprobe {
namespace {

// Nothing reads these two. The version text tells which build a memory dump is of.
[[gnu::used]] constexpr char kTerminalName[] = "/dev/tty1";

void createVersionText() {
  static const std::string text =
      "comprobe " + std::string(settings::kProductVersion) + " (x86_64)";
}

// Constant tables and null handles need no row.
constexpr void (*kLoadTimeList[])() = {
    registerClass<ExternalTest>,
    registerClass<InternalTest>,
    registerClass<RegisterTest>,
    registerClass<SerialTestComponent>,
    registerClass<WinSerialDevice>,
    registerClass<Interface>,
    createWriteDirectory,
    createReplyStacks,
    createVersionText,
    registerClass<SearchDevice>,
    registerClass<ParameterList>,
    createResourceCaptionMutex,
    createHardwareResourceArrays,
    createHealthDriverDeleter,
    createSmbiosDecoderNameLists,
    createBoardListMutexes,
    createPciVendorList,
    WendleController::RegisterClass,
    createTranslatorTables,
    createErrorCatalogueTables,
    registerClass<XmlAttribute>,
    registerClass<XmlObject>,
    createDiagConfig,
    createDataRepositoryMutex,
    createKernelDriverState,
};

}  // namespace

void runLoadTimeList() noexcept {
  try {
    for (const auto row : kLoadTimeList) row();
  } catch (...) {
    // Memory is short, which a checked array raises as a plain text. The host goes on, and an
    // object that is still missing is built when it is first used.
  }
}

}  // namespace comprobe
