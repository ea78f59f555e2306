#include "vm/osi/driverservice.h"

#include "common/windows/win32.h"

#include <winsvc.h>

#include <optional>
#include <stdexcept>

#include "common/debug/debuglog.h"
#include "common/memory/owner.h"
#include "common/os/lasterror.h"
#include "common/text/format.h"
#include "common/time/clock.h"
#include "common/windows/registry.h"

namespace comprobe {
namespace {

void closeService(SC_HANDLE handle) { CloseServiceHandle(handle); }
using ServiceHandle = Owner<SC_HANDLE, closeService>;

// A call that can fail. Logs tell the steps apart by their line numbers, so these are fixed.
struct Step {
  const char* function;
  int line;
};

constexpr Step kInstallOpenManager{"OpenSCManager", 289};
constexpr Step kInstallCreate{"CreateService", 313};
constexpr Step kInstallStartNew{"StartService", 322};
constexpr Step kInstallReopen{"OpenService", 336};
constexpr Step kInstallQuery{"QueryServiceStatus", 345};
constexpr Step kInstallStartExisting{"StartService", 360};
constexpr Step kUninstallOpenManager{"OpenSCManager", 407};
constexpr Step kUninstallReopen{"OpenService", 425};
constexpr Step kUninstallQuery{"QueryServiceStatus", 434};
constexpr Step kUninstallStop{"ControlService", 452};
constexpr Step kUninstallDelete{"DeleteService", 470};
constexpr Step kLookUpOpenManager{"OpenSCManager", 547};

std::string failureText(Step step) {
  const std::string reason = driverErrorText();
  return stringPrintf("%s failed (driver, Line %d)\n%s\n", step.function, step.line,
                      reason.c_str());
}

[[noreturn]] void fail(Step step) { throw std::runtime_error(failureText(step)); }

template <typename Operation>
void traceFailureOf(Operation operation) {
  try {
    operation();
  } catch (const std::exception& error) {
    debugPrintf("%s\n", error.what());
  }
}

ServiceHandle require(SC_HANDLE handle, Step step) {
  if (handle == nullptr) fail(step);
  return ServiceHandle(handle);
}

ServiceHandle openManager(DWORD access, Step step) {
  return require(OpenSCManagerA(nullptr, nullptr, access), step);
}

ServiceHandle openService(const ServiceHandle& manager, const std::string& name, Step step) {
  return require(OpenServiceA(manager.get(), name.c_str(), SERVICE_ALL_ACCESS), step);
}

bool serviceExists(const ServiceHandle& manager, const std::string& name) {
  return ServiceHandle(OpenServiceA(manager.get(), name.c_str(), GENERIC_READ)) != nullptr;
}

std::optional<DWORD> stateOf(const ServiceHandle& service) {
  SERVICE_STATUS status{};
  if (QueryServiceStatus(service.get(), &status) == FALSE) return std::nullopt;
  return status.dwCurrentState;
}

bool start(const ServiceHandle& service) {
  return StartServiceA(service.get(), 0, nullptr) != FALSE;
}

void startExisting(const ServiceHandle& manager, const std::string& name) {
  const ServiceHandle service = openService(manager, name, kInstallReopen);
  const std::optional<DWORD> state = stateOf(service);
  if (!state) fail(kInstallQuery);
  if (*state == SERVICE_START_PENDING || *state == SERVICE_RUNNING) return;

  debugPrintf("Driver already installed. Starting driver: %s\n", name.c_str());
  if (start(service)) return;
  if (GetLastError() != ERROR_SERVICE_ALREADY_RUNNING) fail(kInstallStartExisting);
  debugPrintf("Driver already running: %s\n", name.c_str());
}

void createAndStart(const ServiceHandle& manager, const std::string& name,
                    const std::string& displayName) {
  debugPrintf("Installing driver: %s\n", name.c_str());
  const std::string imagePath = R"(system32\drivers\)" + name + ".sys";
  const ServiceHandle service =
      require(CreateServiceA(manager.get(), name.c_str(), displayName.c_str(), SERVICE_ALL_ACCESS,
                             SERVICE_KERNEL_DRIVER, SERVICE_AUTO_START, SERVICE_ERROR_NORMAL,
                             imagePath.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr),
              kInstallCreate);
  debugPrintf("Starting driver: %s\n", name.c_str());
  if (!start(service)) fail(kInstallStartNew);
}

// A service that cannot be stopped is still deleted, so failures here are only traced.
void stop(const ServiceHandle& service, const std::string& name) {
  constexpr int16_t kWaitAfterFailedStopMs = 5000;
  const std::optional<DWORD> state = stateOf(service);
  if (!state) {
    debugPrintf("%s", failureText(kUninstallQuery).c_str());
  } else if (*state == SERVICE_STOPPED || *state == SERVICE_STOP_PENDING) {
    return;
  }

  debugPrintf("Stopping the driver: %s\n", name.c_str());
  SERVICE_STATUS status{};
  if (ControlService(service.get(), SERVICE_CONTROL_STOP, &status) != FALSE) return;
  if (GetLastError() == ERROR_SERVICE_NOT_ACTIVE) {
    debugPrintf("Driver not running: %s\n", name.c_str());
  } else {
    debugPrintf("%s", failureText(kUninstallStop).c_str());
  }
  sleepMilliseconds(kWaitAfterFailedStopMs);
}

void deleteServiceKey(const std::string& name) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, R"(SYSTEM\CurrentControlSet\Services)", 0, KEY_WRITE,
                    &opened) != ERROR_SUCCESS) {
    return;
  }
  const RegistryKey services(opened);
  RegDeleteKeyA(services.get(), name.c_str());
}

}  // namespace

void InstallDriver(const std::string& name, const std::string& displayName) {
  traceFailureOf([&] {
    const ServiceHandle manager = openManager(SC_MANAGER_ALL_ACCESS, kInstallOpenManager);
    if (serviceExists(manager, name)) {
      startExisting(manager, name);
    } else {
      createAndStart(manager, name, displayName);
    }
  });
}

void UninstallDriver(const std::string& name) {
  traceFailureOf([&] {
    const ServiceHandle manager = openManager(SC_MANAGER_ALL_ACCESS, kUninstallOpenManager);
    if (!serviceExists(manager, name)) return;

    debugPrintf("Driver found, uninstalling: %s\n", name.c_str());
    const ServiceHandle service = openService(manager, name, kUninstallReopen);
    stop(service, name);
    debugPrintf("Uninstalling the driver: %s\n", name.c_str());
    if (DeleteService(service.get()) == FALSE) fail(kUninstallDelete);
    deleteServiceKey(name);
  });
}

bool IsDriverServiceInstalled(const std::string& name) {
  bool installed = false;
  traceFailureOf([&] {
    const ServiceHandle manager = openManager(SC_MANAGER_CONNECT, kLookUpOpenManager);
    installed = serviceExists(manager, name);
  });
  return installed;
}

std::string driverErrorText() {
  const uint32_t code = lastErrorCode();
  const std::string message = lastErrorText();
  return stringPrintf("Error %u(%s)\n", code, message.c_str());
}

}  // namespace comprobe
