#pragma once

#include <windows.h>

#include <winsvc.h>

#include <map>
#include <string>

#include "sim/ledger.h"
#include "sim/windows/faults.h"
#include "sim/windows/imports.h"

namespace sim {

struct Service {
  DWORD state = SERVICE_STOPPED;
  std::string displayName;
  std::string imagePath;
  DWORD type = SERVICE_KERNEL_DRIVER;
  DWORD startType = SERVICE_DEMAND_START;
  DWORD errorControl = SERVICE_ERROR_IGNORE;
};

/// The service control manager, at first without services. It holds each handle to the rights that
/// it was opened with. The ledger counts "service manager" and "service".
class Services {
 public:
  Services(FunctionTable& imports, Ledger& ledger);

  std::map<std::string, Service> installed;
  Faults faults;

  /// Clear it, and the manager opens only with the rights of an ordinary user.
  bool administrator = true;

 private:
  struct Opened {
    std::string name;  // Empty for the manager.
    DWORD access;
  };

  SC_HANDLE OpenSCManagerA(const char* machine, const char* database, DWORD access);
  SC_HANDLE OpenServiceA(SC_HANDLE manager, const char* name, DWORD access);
  SC_HANDLE CreateServiceA(SC_HANDLE manager, const char* name, const char* displayName,
                           DWORD access, DWORD type, DWORD startType, DWORD errorControl,
                           const char* imagePath, const char* group, DWORD* tag,
                           const char* dependencies, const char* account, const char* password);
  BOOL QueryServiceStatus(SC_HANDLE handle, SERVICE_STATUS* status);
  BOOL StartServiceA(SC_HANDLE handle, DWORD argumentCount, const char** arguments);
  BOOL ControlService(SC_HANDLE handle, DWORD control, SERVICE_STATUS* status);
  BOOL DeleteService(SC_HANDLE handle);
  BOOL CloseServiceHandle(SC_HANDLE handle);

  SC_HANDLE Open(const std::string& name, DWORD access);
  bool Allows(const char* function, SC_HANDLE handle, DWORD right);
  Service* Reach(const char* function, SC_HANDLE handle, DWORD right);

  Ledger& ledger_;
  std::map<SC_HANDLE, Opened> opened_;
};

}  // namespace sim
