/*
 * Supplies the scripted component that the framework creates and drives in these tests. Most
 * operations go through note, which records them and lets a test's hook step in, while steps are
 * decided by the script.
 */
#include "tests/framework/lamps.h"

#include "common/persistence/classregistry.h"

namespace comprobe {

std::unique_ptr<TestComponent> CreateTestComponent() {
  return test::script().outOfMemory ? nullptr : std::make_unique<test::LampComponent>();
}

namespace test {

// The object is made on first use and stays in place; resetting it assigns to the same instance.
Script& script() {
  static Script instance;
  return instance;
}

// Recording comes before the hook, so an operation whose hook throws is still listed.
void note(const std::string& operation) {
  script().operations.push_back(operation);
  if (script().hook) script().hook(operation);
}

// Objects read from a stream are created by class name, so each class has to be registered before
// a restore.
void registerLampClasses() {
  registerClass<Interface>();
  registerClass<Lamp>();
  registerClass<LampComponent>();
  registerClass<LampDiagnosis>();
  registerClass<LampTest>();
}

void LampTest::CreateParameters() {
  // Setup may be repeated, but the parameter is added only if the list does not already point to
  // it, which keeps it from appearing twice.
  flashes.Setup("flashes", "Flashes", "How many", 3, 1, 9);
  if (!parameters().Contains(flashes)) AddParameter(flashes);
}

bool LampTest::RunStep(XmlObject& command) {
  note("try " + command.GetAttribute("currentTry"));
  return script().step(*this);
}

void Lamp::DeviceAction(const XmlObject& command) {
  note(name() + " does " + command.GetAttribute("action"));
}

void Lamp::Describe(XmlObject& element, bool /*catalog*/) {
  note("Describe");
  // A new blink is made at each description and replaces the earlier one, so pointers to the old
  // test do not outlast it.
  auto blink = std::make_unique<LampTest>("blink", this);
  blink->SetCaption("Blink");
  blink->SetFlags({.interactive = true});
  AddTestAndDescribe(std::move(blink), element);
}

std::string LampComponent::ExecuteCommand(const std::string& text) {
  if (script().outOfMemory) throw std::bad_alloc();
  return TestComponent::ExecuteCommand(text);
}

XmlObject LampComponent::Catalog() {
  note("Catalog");
  XmlObject result = XmlObject::Named("catResult");
  result.AddChild(Lamp("lamp7").ToXml(/*catalog=*/true));
  return result;
}

XmlObject LampComponent::ID() {
  DeleteDevices();
  for (int i = 0; i < script().lampCount; ++i) {
    // The 7 is dropped and a free number taken: lamp0, then lamp1. Each lamp must be inserted
    // before the next is made, or both would get the same number.
    auto lamp = std::make_unique<Lamp>("lamp7");
    lamp->SetCaption("Lamp");
    devices().Insert(std::move(lamp));
  }
  XmlObject result = XmlObject::Named("idResult");
  DeviceListXml(result, devices());
  return result;
}

}  // namespace test
}  // namespace comprobe
