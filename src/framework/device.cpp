/*
 * Holds one device's tests, diagnoses, interfaces and properties, runs the commands aimed at them
 * and describes the device as XML. Discovery goes through ToXml, where the subclass's Describe
 * adds tests and properties; a later command finds its test by name. Test runs, and discoveries
 * other than for the catalogue, are enclosed in BeginAccess and EndAccess. The lists own their
 * items, and copied items are pointed at their new device. Events and progress go to the installed
 * component, if there is one.
 */
#include "framework/device.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "common/debug/debuglog.h"
#include "common/memory/owner.h"
#include "common/persistence/archive.h"
#include "common/text/strings.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "framework/errors.h"
#include "framework/stopwatch.h"
#include "framework/testcomponent.h"

namespace comprobe {
namespace {

constexpr const char* kDefaultCaption = "Device";

// With port0 and port1 in use, port12 is cut to port and becomes port2. A name of digits alone
// keeps them as its stem, so 42 becomes 420 if that is free. The name is not reserved here.
std::string uniqueName(const std::string& given) {
  const size_t lastOfStem = given.find_last_not_of("0123456789");
  std::string name = lastOfStem != std::string::npos ? given.substr(0, lastOfStem + 1) : given;
  const TestComponent* component = InstalledComponent::Current();
  if (component != nullptr && !component->buildingCatalog()) {
    uint32_t number = 0;
    while (component->FindDevice(name + std::to_string(number)) != nullptr) ++number;
    name += std::to_string(number);
  }
  if (name != given) {
    debugPrintf("Device name changed from %s to %s\n", given.c_str(), name.c_str());
  }
  return name;
}

// The lists of tests and of diagnoses.
template <typename Item>
using Items = std::vector<std::unique_ptr<Item>>;

template <typename Item>
Item* findByName(const Items<Item>& items, std::string_view name) {
  const auto found = std::ranges::find(items, name, &Item::name);
  return found != items.end() ? found->get() : nullptr;
}

// Appends `item` in place of its namesake, once `prepare` has seen it.
template <typename Item, typename Prepare>
void replaceByName(Items<Item>& items, std::unique_ptr<Item> item, Prepare prepare) {
  if (!item) return;
  // It must not get a second owner.
  if (std::ranges::find(items, item) != items.end()) return prepare(*item.release());

  // The namesake is removed before `prepare` runs; if that throws, the list keeps neither of the
  // two.
  const auto namesake = std::ranges::find(items, item->name(), &Item::name);
  if (namesake != items.end()) items.erase(namesake);
  prepare(*item);
  items.push_back(std::move(item));
}

template <typename Item>
Items<Item> clonesFor(Device& owner, const Items<Item>& items) {
  // The list is built apart from its target, so when a clone fails the member to be assigned keeps
  // its old items.
  Items<Item> clones;
  for (const auto& item : items) {
    if (!clones.emplace_back(cloneOf(*item))) throw std::bad_alloc();
    clones.back()->SetDevice(&owner);
  }
  return clones;
}

template <typename Item>
bool anyOfAnotherDevice(const Device& owner, const Items<Item>& items) {
  // An item without a device passes.
  return std::ranges::any_of(items, [&](const auto& item) {
    return item->device() != nullptr && item->device() != &owner;
  });
}

// A failure to end the access is reported too, unless another error is already on its way.
template <typename Action>
void withAccess(Device& device, Action action) {
  // If this throws, EndAccess is not called, as the guard does not exist yet.
  device.BeginAccess();
  ScopeExit endAfterError([&] { device.EndAccess(); });
  action();
  // Dismissed beforehand, or a throwing EndAccess would be called a second time.
  endAfterError.Dismiss();
  device.EndAccess();
}

void sendProgress(const Device& device, size_t done, size_t total) {
  constexpr size_t kComplete = 100;
  const TestComponent* component = InstalledComponent::Current();
  if (component == nullptr) return;
  XmlObject update = XmlObject::Named(vocab::diagUpdate);
  update.SetAttribute(vocab::device, device.name());
  // Multiplying first matters in integer division: 1 of 3 gives 100 / 3 = 33, not 0. The total is
  // at least 1, as the caller is looping over that many diagnoses.
  update.SetAttribute(vocab::percentComplete, std::to_string(done * kComplete / total));
  component->SendToFrontEnd(update.ToString());
}

}  // namespace

Device::Device(const std::string& name, bool makeUnique)
    : name_(makeUnique ? uniqueName(name) : name),
      caption_(kDefaultCaption),
      description_(kDefaultCaption) {}

// The tests go first: their concurrent prompts may still be reading the device.
Device::~Device() { tests_.clear(); }

// The copy constructor comes through here too, so a new member has to be copied or cleared here.
Device& Device::operator=(const Device& other) {
  if (&other == this) return *this;
  tests_ = clonesFor(*this, other.tests_);
  diagnoses_ = clonesFor(*this, other.diagnoses_);
  name_ = other.name_;
  busy_ = other.busy_;
  caption_ = other.caption_;
  description_ = other.description_;
  interfaces_ = other.interfaces_;
  classKeyword_.clear();
  properties_.clear();
  return *this;
}

void Device::Stream(ptstream& stream, bool out, int32_t /*version*/) {
  // Reading and writing share this sequence, so it is the stored format. The version is not
  // consulted, and data written in another order could not be read.
  Archive archive(stream, out);
  archive.String(name_);
  archive.Flag(busy_);
  archive.String(caption_);
  archive.String(description_);
  archive.OwnedVector(tests_);
  archive.Vector(interfaces_);
  archive.OwnedVector(diagnoses_);
  if (!out && (anyOfAnotherDevice(*this, tests_) || anyOfAnotherDevice(*this, diagnoses_))) {
    throw std::runtime_error("Streamed test or diagnosis belongs to another device");
  }
}

const char* Device::ClassKeyword() const {
  return classKeyword_.empty() ? vocab::device : classKeyword_.c_str();
}

void Device::AddTest(std::unique_ptr<Test> test) {
  // A test that is already in the list stays where it is and only creates its parameters again.
  replaceByName(tests_, std::move(test), [](Test& added) { added.CreateParameters(); });
}

void Device::AddTestAndDescribe(std::unique_ptr<Test> test, XmlObject& element) {
  // Kept because the move empties `test`. It stays valid, as the list owns the test afterwards.
  const Test* added = test.get();
  AddTest(std::move(test));
  if (added != nullptr) element.AddChild(added->Describe());
}

void Device::AddDiagnosis(std::unique_ptr<Diagnosis> diagnosis) {
  replaceByName(diagnoses_, std::move(diagnosis), [](Diagnosis& /*added*/) {});
}

void Device::AddInterface(std::string name, std::string caption, std::string description,
                          Interface::Role role) {
  interfaces_.emplace_back(std::move(name), std::move(caption), std::move(description), role);
}

Test* Device::FindTest(std::string_view name) const { return findByName(tests_, name); }

Diagnosis* Device::FindDiagnosis(std::string_view name) const {
  return findByName(diagnoses_, name);
}

XmlObject Device::RunTest(XmlObject& command) {
  const std::string testName = command.GetAttribute(vocab::test);
  Test* test = FindTest(testName);
  if (test == nullptr) throw cataloguedError(kTestNotFound, testName);

  const std::string subject = label() + " - " + test->label();
  SendEvent(translate("Test Started"), subject);
  XmlObject result;
  // An exception from the run or from ending the access skips the closing event, and the caller
  // gets no result.
  withAccess(*this, [&] { result = test->Run(command); });
  SendEvent(translate("Test") + " " + translate(result.GetAttribute(vocab::currentState)),
            subject + ";" + result.text());
  return result;
}

void Device::CancelTest(const XmlObject& command) const {
  const std::string testName = command.GetAttribute(vocab::test);
  Test* test = FindTest(testName);
  if (test == nullptr) throw KorError(kTestNotFound, testName);
  test->Cancel();
}

XmlObject Device::RunDiagnosis(const XmlObject& command) {
  XmlObject result = XmlObject::Named(kDiagnosisResult);
  result.SetAttribute(vocab::device, name_);
  result.SetAttribute(vocab::caption, translatePrintf("Device Diagnosis for %s", label().c_str()));

  // Diagnoses run without BeginAccess and EndAccess. The time is read after the last of them, so
  // it covers the whole list.
  const Stopwatch stopwatch;
  result.SetAttribute(vocab::currentState, RunDiagnoses(command, result));
  result.SetAttribute(vocab::testTime, stopwatch.ElapsedText());
  return result;
}

// Gathers the findings in `result` and answers the state of the whole.
std::string Device::RunDiagnoses(const XmlObject& command, XmlObject& result) {
  // Unavailable outranks failed: passed, failed, unavailable gives unavailable, while passed,
  // failed gives failed. With no diagnoses the answer is passed. No verdict ends the loop early.
  bool allPassed = true;
  bool anyUnavailable = false;
  size_t done = 0;
  for (const auto& diagnosis : diagnoses_) {
    const std::string subject = label() + " - " + diagnosis->label();
    SendEvent(translate("Diagnosis Started"), subject);
    const XmlObject findings = diagnosis->Run(command);
    const std::string state = findings.GetAttribute(vocab::currentState);
    allPassed &= state == vocab::passed;
    anyUnavailable |= state == vocab::unavailable;
    result.AddChildren(findings.children());
    SendEvent(translate("Diagnosis Finished"), subject);
    sendProgress(*this, ++done, diagnoses_.size());
  }
  if (anyUnavailable) return vocab::unavailable;
  return allPassed ? vocab::passed : vocab::failed;
}

XmlObject Device::ToXml(bool catalog) {
  XmlObject element = XmlObject::Named(vocab::device);
  element.SetAttribute(vocab::name, name_);
  element.SetAttribute(vocab::class_, ClassKeyword());
  element.SetAttribute(vocab::caption, caption_);
  element.SetAttribute(vocab::description, description_);

  const auto describe = [&] { DescribeAndAnnounce(element, catalog); };
  try {
    // A catalogue device has no hardware to open. A KorError from ending the access lands in the
    // catch as well, after the element was filled.
    catalog ? describe() : withAccess(*this, describe);
  } catch (KorError& error) {
    // What was added before the error stays in the element. Exceptions of other types go on to the
    // caller.
    error.Translate(ClassKeyword(), "ID");
    element.AddChild(error.ToXml());
  }
  return element;
}

void Device::DescribeAndAnnounce(XmlObject& element, bool catalog) {
  // Has to come first, as it adds the properties listed next. An error in it also skips the event.
  Describe(element, catalog);
  PropertiesToXml(element);
  InterfacesToXml(element);
  element.SetAttribute(vocab::diagnosable, diagnoses_.empty() ? "0" : "1");
  // With the label Serial Port 1, the description Serial Port is left out, while 16550 UART gives
  // Serial Port 1 - 16550 UART.
  SendEvent(translate("Device Discovered"),
            contains(label(), description_) ? label() : label() + " - " + description_);
}

void Device::PropertiesToXml(XmlObject& element) const {
  for (const auto& [name, caption, value] : properties_) element.AddProperty(name, caption, value);
}

void Device::InterfacesToXml(XmlObject& element) const {
  for (const Interface& relation : interfaces_) element.AddChild(relation.ToXml());
}

void Device::SendEvent(const std::string& caption, const std::string& description) {
  if (const TestComponent* component = InstalledComponent::Current()) {
    component->SendEvent(caption, description);
  }
}

}  // namespace comprobe
