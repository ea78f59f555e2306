#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/persistence/persistent.h"
#include "common/xml/xmlobject.h"
#include "framework/diagnosis.h"
#include "framework/interface.h"
#include "framework/test.h"

namespace comprobe {

/// A fact about a device that the front end shows.
struct DeviceProperty {
  std::string name;
  std::string caption;
  std::string value;
};

/// One testable unit of hardware, which owns its tests and diagnoses.
class Device : public Persistent {
 public:
  ~Device() override;

  /// The class keyword and the properties are not stored. A test or diagnosis that points to
  /// another device is a read error: that device's verdict would be taken for this one's.
  void Stream(ptstream& stream, bool out, int32_t version) override;

  /// The element's "class", and the device class of the error catalogue.
  virtual const char* ClassKeyword() const;

  /// These two enclose a test run and a discovery's `Describe`, however it ends.
  virtual void BeginAccess() {}
  virtual void EndAccess() {}
  virtual void DeviceAction(const XmlObject& /*command*/) {}

  /// Adds the class's own attributes, properties and tests to the "device" element. For the
  /// `catalog` the device stands for its kind, with no hardware behind it.
  virtual void Describe(XmlObject& element, bool catalog) = 0;

  /// Appends a test in place of any other of its name, and has it create its parameters. Null is
  /// ignored.
  void AddTest(std::unique_ptr<Test> test);

  /// Also appends the test's description to `element`.
  void AddTestAndDescribe(std::unique_ptr<Test> test, XmlObject& element);
  void AddDiagnosis(std::unique_ptr<Diagnosis> diagnosis);
  void AddInterface(std::string name, std::string caption, std::string description,
                    Interface::Role role);
  void AddProperty(DeviceProperty property) { properties_.push_back(std::move(property)); }

  /// The one of exactly that name, or null.
  Test* FindTest(std::string_view name) const;
  Diagnosis* FindDiagnosis(std::string_view name) const;

  /// The commands. The first two raise `KorError` for a test that the device does not have.
  XmlObject RunTest(XmlObject& command);
  void CancelTest(const XmlObject& command) const;
  XmlObject RunDiagnosis(const XmlObject& command);

  /// The "device" element, announced by an event. A `KorError` on the way becomes its last child.
  XmlObject ToXml(bool catalog);
  void PropertiesToXml(XmlObject& element) const;
  void InterfacesToXml(XmlObject& element) const;

  /// Does nothing without a component.
  static void SendEvent(const std::string& caption, const std::string& description);

  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  const std::string& description() const { return description_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  void SetDescription(std::string description) { description_ = std::move(description); }

  /// The caption, or the name in its place.
  const std::string& label() const { return caption_.empty() ? name_ : caption_; }

  /// Set while a test that locks the device runs.
  bool busy() const { return busy_; }
  void SetBusy(bool busy) { busy_ = busy; }

 protected:
  Device() = default;

  /// With `makeUnique` the name loses its trailing digits and then, unless a catalog is being
  /// built, gains the lowest number that the component has free.
  Device(const std::string& name, bool makeUnique);

  /// A copy has tests and diagnoses of its own, and neither class keyword nor properties.
  Device(const Device& other) : Persistent(other) { *this = other; }
  Device& operator=(const Device& other);

  void SetClassKeyword(std::string keyword) { classKeyword_ = std::move(keyword); }

 private:
  void DescribeAndAnnounce(XmlObject& element, bool catalog);
  std::string RunDiagnoses(const XmlObject& command, XmlObject& result);

  std::string name_;
  bool busy_ = false;
  std::string caption_;
  std::string description_;
  std::string classKeyword_;
  std::vector<std::unique_ptr<Test>> tests_;
  std::vector<Interface> interfaces_;
  std::vector<std::unique_ptr<Diagnosis>> diagnoses_;
  std::vector<DeviceProperty> properties_;
};

}  // namespace comprobe
