#include "framework/testcomponent.h"

#include <atomic>
#include <new>
#include <stdexcept>

#include "common/memory/owner.h"
#include "common/persistence/archive.h"
#include "common/text/strings.h"
#include "common/text/translator.h"
#include "common/time/clock.h"
#include "common/xml/vocabulary.h"
#include "framework/diagversion.h"
#include "framework/errors.h"
#include "framework/searchdevice.h"

namespace comprobe {
namespace {

// Repeats some of the command's attributes in the reply.
XmlObject& echo(XmlObject& reply, const XmlObject& command,
                std::initializer_list<const char*> names) {
  for (const char* name : names) reply.SetAttribute(name, command.GetAttribute(name));
  return reply;
}

// The result of a test that could not be reached.
XmlObject unreachedTestResult(const XmlObject& command, const KorError& error) {
  XmlObject result = XmlObject::Named(vocab::testResult);
  echo(result, command, {vocab::device, vocab::test, vocab::component}).AddChild(error.ToXml());
  return result;
}

std::atomic<TestComponent*>& installed() {
  static constinit std::atomic<TestComponent*> component = nullptr;
  return component;
}

}  // namespace

void InstalledComponent::Install(std::unique_ptr<TestComponent> component) {
  Destroy();
  installed() = component.release();
}

TestComponent* InstalledComponent::Current() { return installed(); }

void InstalledComponent::Destroy() noexcept {
  // Locals die in reverse order: the component first, and only then does the slot empty.
  const ScopeExit empty([] { installed() = nullptr; });
  const std::unique_ptr<TestComponent> component(installed());
}

// The devices go first: their tests' concurrent prompts may still be using the callback.
TestComponent::~TestComponent() { DeleteDevices(); }

TestComponent& TestComponent::operator=(const TestComponent& other) {
  if (&other == this) return *this;
  DeleteDevices();
  buildingCatalog_ = other.buildingCatalog_;
  callback_ = other.callback_;
  name_ = other.name_;
  for (const auto& device : other.devices_) {
    if (!devices_.Insert(cloneOf(*device)).second) throw std::bad_alloc();
  }
  return *this;
}

void TestComponent::Stream(ptstream& stream, bool out, int32_t /*version*/) {
  Archive archive(stream, out);
  if (out) {
    archive.writer()->WriteCount(devices_.size());
    for (const auto& device : devices_) archive.writer()->WritePointer(device.get());
  } else {
    for (size_t left = archive.reader()->ReadCount(); left > 0; --left) {
      if (!devices_.Insert(archive.reader()->ReadOwned<Device>()).second) {
        throw std::runtime_error("Device name is used twice");
      }
    }
  }
  archive.String(name_);
}

std::string TestComponent::ExecuteCommand(const std::string& text) {
  std::string component;
  try {
    XmlObject command(text);
    component = command.GetAttribute(vocab::component);
    std::string reply = Dispatch(command);
    // Anywhere in the reply, even in the output of a test that passed.
    if (command.HasName(vocab::runTest) && contains(reply, vocab::failed)) {
      CreateTestComponentFailureLogFile(component);
    }
    return reply;
  } catch (const KorError& error) {
    return ReportError(error, component);
  } catch (...) {
    return ReportError(internalError(caughtText().value_or("")), component);
  }
}

std::string TestComponent::Dispatch(XmlObject& command) {
  if (command.HasName(vocab::catalog)) return BuildCatalog().ToString();
  if (command.HasName(vocab::id)) {
    SendEvent(translate("Device Discovery Started"), "");
    return ID().ToString();
  }
  if (command.HasName(vocab::runTest)) return RunTest(command).ToString();
  if (command.HasName(vocab::cancelTest)) return CancelTest(command).ToString();
  if (command.HasName(vocab::runDiagnosis)) return RunDiagnosis(command).ToString();
  if (command.HasName(vocab::getDiagVersion)) return DiagVersion();

  // The rest answer nothing.
  if (command.HasName(vocab::deviceAction)) {
    DeviceAction(command);
  } else if (command.HasName(vocab::diagRunBegin)) {
    if (const XmlObject* run = command.FindFirst(vocab::diagRun)) DiagRunBegin(*run);
  } else if (command.HasName(vocab::diagRunEnd)) {
    if (const XmlObject* run = command.FindFirst(vocab::diagRun)) DiagRunEnd(*run);
  } else {
    throw KorError("Invalid Command", command.name());
  }
  return {};
}

XmlObject TestComponent::BuildCatalog() {
  buildingCatalog_ = true;
  const ScopeExit done([&] { buildingCatalog_ = false; });
  SendEvent(translate("Building Catalog"), "");
  return Catalog();
}

std::string TestComponent::ReportError(const KorError& error, const std::string& component) const {
  const XmlObject reply = error.ToXml();
  try {
    // No error has a key, but front ends expect its place.
    SendEvent(translate("Error"), reply.GetAttribute(vocab::errorCode) + " - " +
                                      reply.GetAttribute(vocab::key) + ";" + reply.text());
  } catch (...) {
    // Most often there is no callback, and the reply says so.
  }
  CreateTestComponentFailureLogFile(component);
  return reply.ToString();
}

XmlObject TestComponent::RunTest(XmlObject& command) {
  try {
    return RequireDevice(command).RunTest(command);
  } catch (const KorError& error) {
    XmlObject result = unreachedTestResult(command, error);
    result.SetAttribute(vocab::currentState, vocab::failed);
    return result;
  }
}

XmlObject TestComponent::CancelTest(const XmlObject& command) {
  const std::string deviceName = command.GetAttribute(vocab::device);
  const Device* device = FindDevice(deviceName);
  if (device == nullptr) return unreachedTestResult(command, KorError(kDeviceNotFound, deviceName));

  device->CancelTest(command);
  XmlObject reply = XmlObject::Named(vocab::diagOutput);
  if (const Test* test = device->FindTest(command.GetAttribute(vocab::test))) {
    reply.SetIntAttribute(vocab::loop, test->loopNumber());
    reply.SetIntAttribute(vocab::recordNum, test->recordNumber());
  }
  reply.SetAttribute(vocab::type, vocab::cancelTest);
  reply.SetAttribute(vocab::status, translate("Success"));
  return reply;
}

XmlObject TestComponent::RunDiagnosis(const XmlObject& command) {
  try {
    return RequireDevice(command).RunDiagnosis(command);
  } catch (const KorError& error) {
    XmlObject reply = XmlObject::Named(vocab::diagOutput);
    reply.SetAttribute(vocab::type, kDiagnosisResult);
    echo(reply, command, {vocab::component, vocab::device}).AddChild(error.ToXml());
    reply.SetAttribute(vocab::currentState, vocab::failed);
    return reply;
  }
}

void TestComponent::DeviceAction(const XmlObject& command) {
  if (Device* device = FindDevice(command.GetAttribute(vocab::device))) {
    device->DeviceAction(command);
  }
}

void TestComponent::DeviceListXml(XmlObject& element, const DeviceSet& devices) {
  for (const auto& device : devices) element.AddChild(device->ToXml(/*catalog=*/false));
}

Device* TestComponent::FindDevice(const std::string& name) const {
  return devices_.Find(SearchDevice(name));
}

Device& TestComponent::RequireDevice(const XmlObject& command) const {
  const std::string name = command.GetAttribute(vocab::device);
  Device* device = FindDevice(name);
  if (device == nullptr) throw cataloguedError(kDeviceNotFound, name);
  return *device;
}

std::string TestComponent::SendToFrontEnd(const std::string& text) const {
  if (callback_ == nullptr) throw KorError("Event callback not registered!");
  const Owner<char*, KorFree> reply(callback_(text.c_str()));
  return reply ? reply.get() : "";
}

void TestComponent::SendEvent(const std::string& caption, const std::string& description) const {
  XmlObject event = XmlObject::Named("diagEvent");
  event.SetAttribute(vocab::component, name_);
  event.SetAttribute(vocab::caption, caption);
  event.SetAttribute(vocab::description, description);
  SendToFrontEnd(event.ToString());
}

void TestComponent::WaitForInitialization(const Device* device,
                                          const std::function<bool()>& isReady,
                                          const std::string& name, int32_t timeoutSeconds) const {
  constexpr int16_t kPollMs = 3000;
  constexpr int64_t kMillisecondsPerSecond = 1000;
  if (isReady()) return;

  const auto report = [&](const char* state) {
    XmlObject update = XmlObject::Named(vocab::diagUpdate);
    if (device != nullptr) update.SetAttribute(vocab::device, device->name());
    update.SetAttribute(vocab::name, name);
    update.SetAttribute(vocab::resourceState, state);
    SendToFrontEnd(update.ToString());
  };
  const int64_t timeoutMs = timeoutSeconds * kMillisecondsPerSecond;
  for (int64_t waitedMs = 0; !isReady() && waitedMs < timeoutMs; waitedMs += kPollMs) {
    report("Initializing");
    sleepMilliseconds(kPollMs);
  }
  report(isReady() ? vocab::running : "Initialization timeout");
}

}  // namespace comprobe
