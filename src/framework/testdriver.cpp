// The driver that every test runs under: settings, tries, states and the result.

#include "common/debug/debuglog.h"
#include "common/errors/errorcatalogue.h"
#include "common/memory/owner.h"
#include "common/text/numbers.h"
#include "common/text/strings.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "framework/errors.h"
#include "framework/test.h"
#include "framework/testcomponent.h"
#include "vm/osi/affinity.h"

namespace comprobe {
namespace {

// The percentage of a finished run and the scale that `SetProgress` multiplies by. Callers also
// pass it as the total, so 0 of 100 gives 0 and 100 of 100 gives 100.
constexpr uint32_t kComplete = 100;

// Empty text stays empty, so `RecordError` can join optional parts without leaving a stray comma
// for a missing one.
std::string withCommaIfAny(const std::string& text) { return text.empty() ? text : text + ", "; }

}  // namespace

// Once the state is running, whatever is thrown becomes a failed result. Errors raised before the
// `try` block go to the caller instead, and a blocked test returns before the device is marked
// busy.
XmlObject Test::Run(XmlObject& command) {
  operationCaption_.clear();
  superLedMode_ = command.GetAttribute(vocab::superLedTest, "0") != "0";
  error_.Clear();
  // The handlers below use `device_` without testing it, so a test with no device has to leave
  // here.
  if (device_ == nullptr) throw KorError(kDeviceNotFound);
  if (IsBlocked()) return FinishBlocked();

  const bool locks = LocksDevice();
  if (locks) device_->SetBusy(true);
  // Clears the busy mark on every way out, exceptions included. `LocksDevice` is asked once and
  // its answer kept, so the clearing always matches the setting.
  const ScopeExit unlock([&] {
    if (locks) device_->SetBusy(false);
  });

  loopNumber_ = scanDecimal(command.GetAttribute(vocab::loop));
  recordNumber_ = scanDecimal(command.GetAttribute(vocab::recordNum));
  // Cleared before the run starts, or an abort left over from an earlier run would cancel this one
  // before its first step.
  aborted_ = false;
  SetRunning();
  try {
    return RunToResult(command);
  } catch (FrontendError& error) {
    // `FrontendError` is a kind of `KorError`, so its handler must stand first or the next one
    // would take it. It gets here from the code around the tries, such as `RetriesOf`; one thrown
    // by a step arrives as a plain `KorError` and is translated with the device's class and the
    // test's name.
    return FinishWithError(error, kFrontEnd, kFrontEnd);
  } catch (KorError& error) {
    return FinishWithError(error, device_->ClassKeyword(), name_);
  } catch (...) {
    return FinishInternalError(caughtText().value_or(""));
  }
}

// A single step with fresh parameters and nothing around it: no retries, no change of state and no
// result. What the step throws goes straight to the caller.
bool Test::RunOnce(XmlObject& command) {
  TakeParameters(command);
  return RunStep(command);
}

// Turns the outcome of the tries into a result. Exceptions are not handled here but pass up to
// `Run`.
XmlObject Test::RunToResult(XmlObject& command) {
  stopwatch_ = {};
  // `RecordError` prints this number, so an error raised before a step has run, such as a retry
  // count out of range, reports CPU 0 and not the processor of the last run.
  processor_ = 0;
  retries_ = RetriesOf(command);
  // Comes before the parameters are built, so whatever it prepares is in place when they are
  // created and filled.
  BeforeRun(command);
  debugPrintf("%s\n", command.ToString().c_str());
  TakeParameters(command);

  const bool passed = RunTries(command);
  AfterRun(command);
  // Asked before the verdict: `RunTries` also returns false for an abort, and that must not count
  // as a failure. A step that passed after an abort was requested is reported as canceled too.
  if (aborted_) return FinishCanceled();
  return passed ? FinishPassed() : FinishFailed();
}

// Retries come on top of the first try, so "2" allows three tries and "0" just one. A ROM test is
// never repeated, whatever the command says. Text that is empty or does not start with a digit
// gives the default, while a number above the maximum throws and so ends the run as failed.
int32_t Test::RetriesOf(const XmlObject& command) const {
  if (flags_.romTest) return 0;
  const std::string text = command.GetAttribute(vocab::retries);
  // A minus sign makes it no number at all.
  if (text.empty() || !isDigitChar(text.front())) return kDefaultRetries;
  const int32_t retries = scanDecimal(text);
  if (retries > kMaxRetries) throw FrontendError(translate(kOutsideRange));
  return retries;
}

// The parameters must exist before the command's values can be laid over them.
void Test::TakeParameters(const XmlObject& command) {
  CreateParameters();
  parameters_.ApplyXml(command);
}

// With `retries_` at 2, `currentTry_` goes 1, 2, 3. A step that returns false and one that throws
// a `KorError` both lead to the next try, and the first pass ends the loop. Only the last try's
// error is thrown on; those of earlier tries are dropped. An exception of another type ends the
// run at once, without a retry.
bool Test::RunTries(XmlObject& command) {
  for (int32_t retry = 0; retry <= retries_; ++retry) {
    currentTry_ = retry + 1;
    // Tells the step which try it is in, through the command that it receives. `Prompt` takes the
    // same number from `currentTry_`.
    command.SetIntAttribute(vocab::currentTry, retry + 1);
    // The result therefore carries the output of the last try alone.
    ResetOutput();
    // Looked at before each step, so that an abort during one try prevents the next.
    if (aborted_) return false;
    try {
      const bool passed = RunStep(command);
      RecordProcessor();
      if (passed) return true;
    } catch (const KorError& error) {
      RecordProcessor();
      // As a plain KorError, whatever it was: a step's errors are in the test's own catalogue.
      if (retry == retries_) throw KorError(error);
    }
  }
  return false;
}

// A step may have pinned the process to the processor that it tests.
void Test::RecordProcessor() {
  // Must be read before the affinity is restored, since after that the process may move to another
  // processor. `RunTries` calls this whether the step returned or threw a `KorError`, so that
  // `RecordError` can name the processor.
  processor_ = dvmGetCurrentCPU();
  debugPrintf("current test running on CPU %d\n", processor_);
  restoreTaskAffinity();
}

// The percentage is rounded down: 2 of 3 gives 66. The product is taken in 64 bits because
// 50,000,000 * 100 is already more than 32 bits hold. A total of zero counts as complete, which
// also avoids the division.
void Test::SetProgress(uint32_t done, uint32_t total) {
  percentComplete_ =
      total == 0 ? kComplete : static_cast<uint32_t>(uint64_t{done} * kComplete / total);
  SendUpdate();
}

// The caption goes out with this update and all later ones until it is replaced or the next `Run`
// clears it.
void Test::SetOperationCaption(std::string caption) {
  operationCaption_ = std::move(caption);
  SendUpdate();
}

// Does nothing when no component is installed, so a test can run without a front end to report to.
void Test::SendUpdate() const {
  if (const TestComponent* component = InstalledComponent::Current()) {
    component->SendToFrontEnd(StateXml(vocab::diagUpdate).ToString());
  }
}

// The attributes that progress updates and final results share; only the element's name tells them
// apart. Without a device, the device attribute is left out, not written empty.
XmlObject Test::StateXml(const std::string& elementName) const {
  XmlObject element = XmlObject::Named(elementName);
  if (device_ != nullptr) element.SetAttribute(vocab::device, device_->name());
  element.SetAttribute(vocab::test, name_);
  element.SetAttribute(vocab::percentComplete, std::to_string(percentComplete_));
  element.SetAttribute(vocab::currentState, currentState());
  element.SetIntAttribute(vocab::loop, loopNumber_);
  element.SetIntAttribute(vocab::recordNum, recordNumber_);
  element.SetAttribute(vocab::OperationCaption, operationCaption_);
  return element;
}

// Takes the output with it: the text is copied into the result first and then reset, so a second
// call would find none. `error_` is added only if one was recorded, as `Run` clears it at the
// start.
XmlObject Test::ResultXml() {
  XmlObject result = StateXml(vocab::testResult);
  result.AddChild(XmlObject::Named(vocab::output, output_.str()));
  ResetOutput();
  result.SetAttribute(vocab::testTime, stopwatch_.ElapsedText());
  if (error_.HasName(vocab::error)) result.AddChild(error_);
  return result;
}

// A concurrent prompt that outlasts the run may change the state at any time; the verdict stands.
XmlObject Test::ResultIn(const char* state) {
  XmlObject result = ResultXml();
  // Replaces the state that `StateXml` wrote a moment before.
  result.SetAttribute(vocab::currentState, state);
  return result;
}

// Builds the text from the parts that exist. Device "disk0", text "Bad block" and processor 2 give
// "disk0, Bad block, Ran on CPU 2" in English; with neither device nor text, "Ran on CPU 2" is
// left. `error_` is assigned first because the old text is read back from it.
void Test::RecordError(const KorError& error) {
  error_ = error.ToXml();
  error_.SetText(withCommaIfAny(device_ != nullptr ? device_->name() : "") +
                 withCommaIfAny(error_.text()) + translate("Ran on CPU ") +
                 std::to_string(processor_));
}

// The state goes first, so that the update sent by `SetProgress` already shows it.
void Test::SetRunning() {
  SetState(vocab::running);
  SetProgress(0, kComplete);
}

// This path never reaches `RunTries`, which otherwise resets the output, so text from an earlier
// run has to be dropped here.
XmlObject Test::FinishBlocked() {
  ResetOutput();
  SetState(vocab::blocked);
  SetProgress(0, kComplete);
  return ResultIn(vocab::blocked);
}

XmlObject Test::FinishPassed() {
  SetState(vocab::passed);
  SetProgress(kComplete, kComplete);
  return ResultIn(vocab::passed);
}

// Leaves the percentage where the run stopped, unlike a pass or a failure, which both set it to
// 100.
XmlObject Test::FinishCanceled() {
  SetState(vocab::canceled);
  return ResultIn(vocab::canceled);
}

// A failed result always holds an error. A step that merely returns false may have recorded none,
// and then a general one is added to the result; `error_` itself stays as it was.
XmlObject Test::FinishFailed() {
  SetState(vocab::failed);
  SetProgress(kComplete, kComplete);
  XmlObject result = ResultIn(vocab::failed);
  if (result.GetChildren(vocab::error).empty()) {
    result.AddChild(KorError("Missing Error Description").ToXml());
  }
  return result;
}

// Translation has to come first, because `RecordError` copies the error's text into `error_` and
// later changes to `error` would not show there.
XmlObject Test::FinishWithError(KorError& error, const std::string& deviceClass,
                                const std::string& testName) {
  error.Translate(deviceClass, testName);
  RecordError(error);
  return FinishFailed();
}

XmlObject Test::FinishInternalError(const std::string& text) {
  // `RecordError` names the device a second time. Front ends expect both.
  const std::string device = device_ != nullptr ? device_->name() + ", " : "";
  RecordError(internalError(device + name_ + ", " + text));
  return FinishFailed();
}

}  // namespace comprobe
