#include "vm/osi/driverservice.h"

#include <gmock/gmock.h>

#include <optional>

#include "common/debug/debuglog.h"
#include "tests/support/platform.h"
#include "tests/support/windows/machine.h"

namespace comprobe::test {
namespace {

using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;

void install() { InstallDriver("probe", "Probe Driver"); }
void uninstall() { UninstallDriver("probe"); }
void lookUp() { EXPECT_FALSE(IsDriverServiceInstalled("probe")); }

class DriverService : public testing::Test {
 protected:
  DriverService() { setDebugEnabled(true); }

  // What an operation traces. It must leave no handle open.
  static std::string TraceOf(void (*operation)()) {
    const size_t start = debuggerOutput().size();
    operation();
    EXPECT_THAT(machine().ledger.Counts(), IsEmpty());
    EXPECT_EQ(machine().ledger.badCloses(), 0);
    return debuggerOutput().substr(start);
  }

  static LSTATUS DeleteKey(HKEY /*parent*/, const char* name) {
    deletedKeys += name;
    return ERROR_SUCCESS;
  }

  static inline std::string deletedKeys;
  const sim::ImportRedirection deletion = redirect("RegDeleteKeyA", &DeleteKey);
  sim::Services& services = machine().services;
};

TEST_F(DriverService, IsInstalledStartedStoppedAndDeleted) {
  EXPECT_EQ(TraceOf(uninstall), "");
  EXPECT_EQ(TraceOf(lookUp), "");

  EXPECT_EQ(TraceOf(install), "Installing driver: probe\nStarting driver: probe\n");
  EXPECT_THAT(services.installed.at("probe"),
              FieldsAre(SERVICE_RUNNING, "Probe Driver", R"(system32\drivers\probe.sys)",
                        SERVICE_KERNEL_DRIVER, SERVICE_AUTO_START, SERVICE_ERROR_NORMAL));
  EXPECT_TRUE(IsDriverServiceInstalled("probe"));
  EXPECT_EQ(TraceOf(install), "");

  EXPECT_EQ(TraceOf(uninstall),
            "Driver found, uninstalling: probe\nStopping the driver: probe\n"
            "Uninstalling the driver: probe\n");
  EXPECT_THAT(services.installed, IsEmpty());
  EXPECT_EQ(deletedKeys, "probe");
  EXPECT_EQ(sleptMilliseconds(), 0U);
}

TEST_F(DriverService, OneThatExistsIsOnlyStarted) {
  const std::string starting = "Driver already installed. Starting driver: probe\n";
  sim::Service& service = services.installed["probe"];
  EXPECT_EQ(TraceOf(install), starting);
  EXPECT_EQ(service.state, DWORD{SERVICE_RUNNING});

  service.state = SERVICE_PAUSED;
  EXPECT_EQ(TraceOf(install), starting + "Driver already running: probe\n");
}

TEST_F(DriverService, OneThatDoesNotStopIsDeletedAfterAWait) {
  services.installed["probe"].state = SERVICE_RUNNING;
  services.faults.Fail("ControlService", ERROR_SERVICE_NOT_ACTIVE);
  EXPECT_THAT(TraceOf(uninstall), HasSubstr("Driver not running: probe\nUninstalling"));
  EXPECT_EQ(sleptMilliseconds(), 5000U);
  EXPECT_THAT(services.installed, IsEmpty());
}

TEST_F(DriverService, OneWhoseStateIsUnknownIsAskedToStop) {
  services.installed["probe"].state = SERVICE_RUNNING;
  services.faults.Fail("QueryServiceStatus", ERROR_GEN_FAILURE);
  EXPECT_THAT(TraceOf(uninstall), HasSubstr("Stopping the driver: probe\nUninstalling"));
}

TEST_F(DriverService, AnOrdinaryUserCanLookItUpButNotRemoveIt) {
  services.administrator = false;
  services.installed["probe"].state = SERVICE_RUNNING;
  EXPECT_THAT(TraceOf(uninstall), HasSubstr("Line 407)\nError 5("));
  EXPECT_TRUE(IsDriverServiceInstalled("probe"));
}

TEST_F(DriverService, EachFailureIsTracedWithItsStepAndTheSystemsReason) {
  constexpr std::optional<DWORD> kMissing;
  const struct {
    void (*operation)();
    std::optional<DWORD> state;
    const char* function;
    int after;
    const char* message;
    bool remains;
  } cases[] = {
      {install, kMissing, "OpenSCManagerA", 0, "OpenSCManager failed (driver, Line 289", false},
      {install, kMissing, "CreateServiceA", 0, "CreateService failed (driver, Line 313", false},
      {install, kMissing, "StartServiceA", 0, "StartService failed (driver, Line 322", true},
      {install, SERVICE_STOPPED, "OpenServiceA", 1, "OpenService failed (driver, Line 336", true},
      {install, SERVICE_STOPPED, "QueryServiceStatus", 0, "Status failed (driver, Line 345", true},
      {install, SERVICE_STOPPED, "StartServiceA", 0, "StartService failed (driver, Line 360", true},
      {uninstall, SERVICE_RUNNING, "OpenSCManagerA", 0, "Manager failed (driver, Line 407", true},
      {uninstall, SERVICE_RUNNING, "OpenServiceA", 1, "OpenService failed (driver, Line 425", true},
      {uninstall, SERVICE_RUNNING, "QueryServiceStatus", 0, "failed (driver, Line 434", false},
      {uninstall, SERVICE_RUNNING, "ControlService", 0, "Service failed (driver, Line 452", false},
      {uninstall, SERVICE_RUNNING, "DeleteService", 0, "Service failed (driver, Line 470", true},
      {lookUp, SERVICE_RUNNING, "OpenSCManagerA", 0, "Manager failed (driver, Line 547", true},
  };
  for (const auto& [operation, state, function, after, message, remains] : cases) {
    SCOPED_TRACE(message);
    services.installed.clear();
    if (state) services.installed["probe"].state = *state;
    services.faults.Clear();
    services.faults.Fail(function, ERROR_ACCESS_DENIED, after);

    const std::string trace = TraceOf(operation);
    EXPECT_THAT(trace, HasSubstr(message + std::string(")\nError 5(")));
    EXPECT_THAT(trace, HasSubstr("\r\n)\n\n"));
    EXPECT_EQ(services.installed.contains("probe"), remains);
  }
}

}  // namespace
}  // namespace comprobe::test
