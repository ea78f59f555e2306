#pragma once

#include <comprobe/comprobe.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "common/persistence/persistent.h"
#include "common/xml/xmlobject.h"
#include "framework/deviceset.h"

namespace comprobe {

using EventCallback = ComprobeEventCallback;

/// The object behind the exports: it owns the devices, turns each command into one reply, and sends
/// the events. A concrete component supplies `Catalog` and `ID`.
class TestComponent : public Persistent {
 public:
  ~TestComponent() override;

  /// The devices and the name. A device that is null, or named like another, is a read error.
  void Stream(ptstream& stream, bool out, int32_t version) override;

  /// Called once each, by the exports of these names. When `Initialize` raises, the component is
  /// deleted.
  virtual void Initialize() {}
  virtual void Uninitialize() {}

  /// Runs the command that the root element names. Any failure becomes the reply and an "Error"
  /// event.
  virtual std::string ExecuteCommand(const std::string& text);

  /// These three answer a missing device with a reply of their own, and no "Error" event.
  virtual XmlObject RunTest(XmlObject& command);
  virtual XmlObject CancelTest(const XmlObject& command);
  virtual XmlObject RunDiagnosis(const XmlObject& command);
  virtual void DeviceAction(const XmlObject& command);
  virtual void DiagRunBegin(const XmlObject& /*diagRun*/) {}
  virtual void DiagRunEnd(const XmlObject& /*diagRun*/) {}

  /// The "catResult": one device of each kind that can be tested. These do not join `devices`.
  virtual XmlObject Catalog() = 0;

  /// Replaces `devices` with those of this machine, and answers the "idResult" that lists them.
  virtual XmlObject ID() = 0;

  /// Appends the discovery form of each device to `element`.
  virtual void DeviceListXml(XmlObject& element, const DeviceSet& devices);

  DeviceSet& devices() { return devices_; }

  /// Null when there is none of that name.
  Device* FindDevice(const std::string& name) const;
  void DeleteDevices() { devices_.Clear(); }

  void SetCallback(EventCallback callback) { callback_ = callback; }

  /// Answers the front end's reply, empty when it gives none. Raises `KorError` without a callback.
  std::string SendToFrontEnd(const std::string& text) const;

  /// Sends a "diagEvent". The caller translates the caption.
  void SendEvent(const std::string& caption, const std::string& description) const;

  /// Asks `isReady` every three seconds until it says yes or the time is up, and keeps the front
  /// end informed about the resource `name`. `device` may be null.
  void WaitForInitialization(const Device* device, const std::function<bool()>& isReady,
                             const std::string& name, int32_t timeoutSeconds) const;

  std::string GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  /// Whether a "catalog" command is under way.
  bool buildingCatalog() const { return buildingCatalog_; }

 protected:
  TestComponent() = default;

  /// A copy has devices of its own.
  TestComponent(const TestComponent& other) : Persistent(other) { *this = other; }
  TestComponent& operator=(const TestComponent& other);

 private:
  std::string Dispatch(XmlObject& command);
  XmlObject BuildCatalog();
  std::string ReportError(const KorError& error, const std::string& component) const;
  Device& RequireDevice(const XmlObject& command) const;

  bool buildingCatalog_ = false;
  DeviceSet devices_;
  EventCallback callback_ = nullptr;
  std::string name_;
};

/// Holds the one component, which the exports `Initialize` and `Uninitialize` install and destroy.
/// One that is still installed when the library unloads is left to the process: its destructor
/// waits for prompt threads, and uses objects that may be gone by then.
class InstalledComponent {
 public:
  /// Destroys the one before, if there is one.
  static void Install(std::unique_ptr<TestComponent> component);

  /// Null when none is installed. Any thread may ask.
  static TestComponent* Current();

  /// The component stays current until its destructor has returned: a concurrent prompt may send
  /// through it until its test is gone.
  static void Destroy() noexcept;
};

/// A new component, or null when memory is short. The module that links the framework defines it.
std::unique_ptr<TestComponent> CreateTestComponent();

}  // namespace comprobe
