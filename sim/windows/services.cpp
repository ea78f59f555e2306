/*
 * Simulates the service control manager in memory. `installed` holds the services by name, and
 * `opened_` maps each handle to a name and the rights granted. Calls on a handle go through
 * `Allows`, which checks for an injected fault, then the handle, then the right; calls on a
 * service go on through `Reach` to find its record. A handle stores the name and not a pointer, so
 * it can outlast the service it was opened for.
 */
#include "sim/windows/services.h"

#include "sim/windows/real.h"

namespace sim {

Services::Services(FunctionTable& imports, Ledger& ledger) : ledger_(ledger) {
  imports.Add<&Services::OpenSCManagerA>("OpenSCManagerA", this);
  imports.Add<&Services::OpenServiceA>("OpenServiceA", this);
  imports.Add<&Services::CreateServiceA>("CreateServiceA", this);
  imports.Add<&Services::QueryServiceStatus>("QueryServiceStatus", this);
  imports.Add<&Services::StartServiceA>("StartServiceA", this);
  imports.Add<&Services::ControlService>("ControlService", this);
  imports.Add<&Services::DeleteService>("DeleteService", this);
  imports.Add<&Services::CloseServiceHandle>("CloseServiceHandle", this);
}

SC_HANDLE Services::OpenSCManagerA(const char* /*machine*/, const char* /*database*/,
                                   DWORD access) {
  constexpr DWORD kUserRights = READ_CONTROL | SC_MANAGER_CONNECT | SC_MANAGER_ENUMERATE_SERVICE |
                                SC_MANAGER_QUERY_LOCK_STATUS;
  if (faults.Strikes("OpenSCManagerA")) return nullptr;
  // An ordinary user is refused as soon as one requested right is outside the list, such as
  // SC_MANAGER_CREATE_SERVICE.
  if (!administrator && (access & ~kUserRights) != 0)
    return failWith<SC_HANDLE>(ERROR_ACCESS_DENIED);
  // The right to connect is added whatever was asked for, so `OpenServiceA` works with any manager
  // handle.
  return Open("", access | SC_MANAGER_CONNECT);
}

SC_HANDLE Services::OpenServiceA(SC_HANDLE manager, const char* name, DWORD access) {
  if (!Allows("OpenServiceA", manager, SC_MANAGER_CONNECT)) return nullptr;
  if (!installed.contains(name)) return failWith<SC_HANDLE>(ERROR_SERVICE_DOES_NOT_EXIST);
  // `Allows` tests specific rights and knows nothing of generic ones, so GENERIC_READ has to be
  // spelled out as the right to query the status.
  return Open(name, (access & GENERIC_READ) != 0 ? access | SERVICE_QUERY_STATUS : access);
}

SC_HANDLE Services::CreateServiceA(SC_HANDLE manager, const char* name, const char* displayName,
                                   DWORD access, DWORD type, DWORD startType, DWORD errorControl,
                                   const char* imagePath, const char* /*group*/, DWORD* /*tag*/,
                                   const char* /*dependencies*/, const char* /*account*/,
                                   const char* /*password*/) {
  if (!Allows("CreateServiceA", manager, SC_MANAGER_CREATE_SERVICE)) return nullptr;
  // Without this test the assignment below would overwrite the existing service, its state
  // included.
  if (installed.contains(name)) return failWith<SC_HANDLE>(ERROR_SERVICE_EXISTS);
  installed[name] = {SERVICE_STOPPED, displayName, imagePath, type, startType, errorControl};
  return Open(name, access);
}

BOOL Services::QueryServiceStatus(SC_HANDLE handle, SERVICE_STATUS* status) {
  const Service* service = Reach("QueryServiceStatus", handle, SERVICE_QUERY_STATUS);
  if (service == nullptr) return FALSE;
  *status = {service->type, service->state};
  return TRUE;
}

BOOL Services::StartServiceA(SC_HANDLE handle, DWORD /*argumentCount*/,
                             const char** /*arguments*/) {
  Service* service = Reach("StartServiceA", handle, SERVICE_START);
  if (service == nullptr) return FALSE;
  if (service->state != SERVICE_STOPPED) return failWith(ERROR_SERVICE_ALREADY_RUNNING);
  service->state = SERVICE_RUNNING;
  return TRUE;
}

BOOL Services::ControlService(SC_HANDLE handle, DWORD control, SERVICE_STATUS* status) {
  // The stop right is checked before the control code, so a handle without it gets
  // ERROR_ACCESS_DENIED even for a code that is not supported.
  Service* service = Reach("ControlService", handle, SERVICE_STOP);
  if (service == nullptr) return FALSE;
  if (control != SERVICE_CONTROL_STOP) return failWith(ERROR_INVALID_SERVICE_CONTROL);
  if (service->state == SERVICE_STOPPED) return failWith(ERROR_SERVICE_NOT_ACTIVE);
  service->state = SERVICE_STOPPED;
  *status = {service->type, service->state};
  return TRUE;
}

BOOL Services::DeleteService(SC_HANDLE handle) {
  if (Reach("DeleteService", handle, DELETE) == nullptr) return FALSE;
  // `Reach` has already found the handle, so `at` cannot throw. Only the service goes; its handles
  // stay open and still have to be closed, and using one meanwhile gives
  // ERROR_SERVICE_MARKED_FOR_DELETE.
  installed.erase(opened_.at(handle).name);
  return TRUE;
}

BOOL Services::CloseServiceHandle(SC_HANDLE handle) {
  // Erasing an unknown handle does nothing, so the ledger alone decides whether the close
  // succeeds.
  opened_.erase(handle);
  return ledger_.Close(handle) ? TRUE : failWith(ERROR_INVALID_HANDLE);
}

SC_HANDLE Services::Open(const std::string& name, DWORD access) {
  // The name also chooses the kind that the ledger counts: an empty one means the manager.
  auto* handle = static_cast<SC_HANDLE>(ledger_.Open(name.empty() ? "service manager" : "service"));
  opened_[handle] = {name, access};
  return handle;
}

bool Services::Allows(const char* function, SC_HANDLE handle, DWORD right) {
  if (faults.Strikes(function)) return false;
  const auto entry = opened_.find(handle);
  if (entry == opened_.end()) return failWith<bool>(ERROR_INVALID_HANDLE);
  // One shared bit is enough, so callers pass a single right. On failure `failWith` sets the error
  // and supplies the false.
  return (entry->second.access & right) != 0 || failWith<bool>(ERROR_ACCESS_DENIED);
}

Service* Services::Reach(const char* function, SC_HANDLE handle, DWORD right) {
  if (!Allows(function, handle, right)) return nullptr;
  // The result points into the map and is valid only until that service is erased.
  const auto service = installed.find(opened_.at(handle).name);
  return service != installed.end() ? &service->second
                                    : failWith<Service*>(ERROR_SERVICE_MARKED_FOR_DELETE);
}

}  // namespace sim
