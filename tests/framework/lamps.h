/*
 * Defines a component, a device, a test and a diagnosis that do little of their own and follow one
 * shared Script. A test fills in the script, sends a command, and then reads the recorded
 * operations or the result. The four classes take their copying and class name from Streamable.
 * Since the script is global, it has to be reset between tests.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/memory/allocation.h"
#include "framework/numericparameter.h"
#include "framework/testcomponent.h"

// A small component for the framework's tests: lamps, which do whatever the script says.

namespace comprobe::test {

// Script's function types name the test and the diagnosis before those classes are defined.
class Lamp;
class LampTest;
class LampDiagnosis;

// Assigning a fresh Script restores the defaults below: two lamps, steps that succeed, no hook and
// no shortage of memory.
struct Script {
  std::function<bool(LampTest&)> step = [](LampTest&) { return true; };
  // Empty by default, and called without a check, so it must be set before a diagnosis executes;
  // calling an empty std::function throws std::bad_function_call.
  std::function<void(LampDiagnosis&, XmlObject& result)> diagnose;

  /// Told of every other overridable operation, by name.
  std::function<void(const std::string& operation)> hook;
  std::vector<std::string> operations;

  // Read at each <id/>, so a change takes effect with the next discovery and not before.
  int lampCount = 2;
  bool locksDevice = false;
  // Makes the creation of the component return null, and makes a command to an existing one throw
  // std::bad_alloc.
  bool outOfMemory = false;
};
Script& script();
void note(const std::string& operation);

void registerLampClasses();

/// The three operations that every streamable class has alike.
template <typename Self, typename Base>
class Streamable : public Base {
 public:
  // The cast holds only if Self is the class that derives from this Streamable. A source of
  // another class is refused with null.
  Persistent* Assign(const Persistent& other) override {
    return assignFrom(static_cast<Self&>(*this), other);
  }
  const char* GetClassName() const override { return Self::kClassName; }
  std::unique_ptr<Persistent> Clone() const override {
    // Copies through Self's copy constructor, so the clone has the full class and not just Base.
    return makeOrNull<Self>(static_cast<const Self&>(*this));
  }

 protected:
  using Base::Base;
};

class LampTest final : public Streamable<LampTest, Test> {
 public:
  static constexpr const char* kClassName = "LampTest";

  LampTest() = default;
  LampTest(const std::string& name, Device* device) : Streamable(name, device) {}

  bool LocksDevice() const override { return script().locksDevice; }
  // Can be called repeatedly; the parameter is still listed once.
  void CreateParameters() override;
  void BeforeRun(XmlObject& /*command*/) override { note("BeforeRun"); }
  void AfterRun(XmlObject& /*command*/) override { note("AfterRun"); }
  bool RunStep(XmlObject& command) override;

  using Test::output, Test::SetBlankPromptTitle, Test::SetCaption, Test::SetDescription,
      Test::SetDisableUITime, Test::SetFlags, Test::SetUnavailable;

  // The parameter list points to this member, so a copied test needs its list pointed to its own
  // flashes.
  NumericParameter<int> flashes;
};

class LampDiagnosis final : public Streamable<LampDiagnosis, Diagnosis> {
 public:
  static constexpr const char* kClassName = "LampDiagnosis";

  LampDiagnosis() = default;
  LampDiagnosis(const std::string& name, Device* device) : Streamable(name, device) {}

  // The findings go into the result that the script receives; what it throws passes through here
  // to the caller.
  void Execute(const XmlObject& /*command*/, XmlObject& result) override {
    script().diagnose(*this, result);
  }

  using Diagnosis::AddDeviceAction, Diagnosis::AddError, Diagnosis::AddInfo, Diagnosis::AddTextFile,
      Diagnosis::AddWarning, Diagnosis::SetCaption;
};

/// Describing a lamp gives it the interactive test "blink".
class Lamp final : public Streamable<Lamp, Device> {
 public:
  static constexpr const char* kClassName = "Lamp";

  Lamp() = default;
  // With makeUnique off the name is kept as given, even if an installed lamp already has it.
  explicit Lamp(const std::string& name, bool makeUnique = true) : Streamable(name, makeUnique) {}

  const char* ClassKeyword() const override { return "lamp"; }
  void BeginAccess() override { note("BeginAccess"); }
  void EndAccess() override { note("EndAccess"); }
  void DeviceAction(const XmlObject& command) override;
  void Describe(XmlObject& element, bool catalog) override;
};

class LampComponent final : public Streamable<LampComponent, TestComponent> {
 public:
  static constexpr const char* kClassName = "LampComponent";

  void Initialize() override { note("Initialize"); }
  // Because this is noted, a hook that is still set runs while the component is being taken down.
  void Uninitialize() override { note("Uninitialize"); }
  std::string ExecuteCommand(const std::string& text) override;
  void DiagRunBegin(const XmlObject& run) override { note("begin " + run.text()); }
  void DiagRunEnd(const XmlObject& run) override { note("end " + run.text()); }
  XmlObject Catalog() override;
  XmlObject ID() override;
};

}  // namespace comprobe::test
