#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/errors/korerror.h"
#include "common/persistence/persistent.h"
#include "common/threads/mutex.h"
#include "common/xml/xmlobject.h"
#include "framework/concurrentprompt.h"
#include "framework/parameterlist.h"
#include "framework/prompt.h"
#include "framework/stopwatch.h"

namespace comprobe {

class Device;

/// What a test tells the front end about itself.
struct TestFlags {
  bool interactive = false;  ///< Only such a test may ask the user.
  bool requiresMedia = false;
  bool requiresEquipment = false;
  bool requiresWindow = false;
  bool quick = false;
  bool complete = false;
  bool localOnly = false;
  bool singleThread = false;
  bool fieldtest = false;
  bool destructive = false;
  bool runMeNow = false;
  bool romTest = false;  ///< Such a test is never tried again.
};

/// One test of one device. A concrete test supplies `RunStep`, a single try; `Run` does all that is
/// around it.
///
/// A run stays on the caller's thread. Meanwhile another thread may cancel it, and a
/// `ConcurrentPrompt` may ask.
class Test : public Persistent {
 public:
  static constexpr int32_t kDefaultRetries = 1;
  static constexpr int32_t kMaxRetries = 5;

  /// Waits for the concurrent prompts.
  ~Test() override;

  /// The parameters are not stored.
  void Stream(ptstream& stream, bool out, int32_t version) override;

  /// Whether a run keeps the device busy, which blocks its other tests.
  virtual bool LocksDevice() const { return false; }
  virtual bool IsBlocked() const;

  /// The "test" element, with one child for each setting.
  virtual XmlObject Describe() const;

  /// Sets the parameters up and lists them with `AddParameter`. It is called when the test joins
  /// its device, and again for every run.
  virtual void CreateParameters() {}
  virtual void BeforeRun(XmlObject& /*command*/) {}

  /// Not called when an error ends the run.
  virtual void AfterRun(XmlObject& /*command*/) {}

  /// One try. A failure is best raised as a `KorError`: false leaves the user without a reason.
  virtual bool RunStep(XmlObject& command) = 0;

  /// Carries out a "runTest" command, whose "currentTry" it sets, and answers the "testResult". It
  /// raises only for a test without a device and when the front end cannot be reached.
  XmlObject Run(XmlObject& command);

  /// Takes the parameters and makes one try, without states, retries or a result.
  bool RunOnce(XmlObject& command);

  /// Ends the run, if there is one, before its next try. The try under way is not interrupted.
  void Cancel() { aborted_ = true; }

  /// These two send a "diagUpdate". A total of 0 counts as complete.
  void SetProgress(uint32_t done, uint32_t total);
  void SetOperationCaption(std::string caption);

  XmlObject StateXml(const std::string& elementName) const;

  /// The "testResult" element, which takes the output with it.
  XmlObject ResultXml();

  /// Asks the user and answers the reply's "value". Raises `KorError` unless the test is
  /// interactive.
  std::string Prompt(Question question);

  /// The number that the answer starts with, else 0.
  int32_t AskInt(Question question);

  /// Offers the first button, and those of the others that are not empty.
  int32_t AskButtons(const std::string& question, const std::string& first,
                     const std::string& second = {}, const std::string& third = {},
                     const std::string& fourth = {});

  /// Returns at once; the test owns the prompt. Raises when no thread can be started.
  ConcurrentPrompt& StartConcurrentPrompt(Question question);

  /// Asks which kind of device blinks.
  ConcurrentPrompt& StartLedPrompt();

  /// The kind that a finished LED prompt's answer names; empty when it names none.
  static std::string LedPromptChoice(const ConcurrentPrompt& prompt);

  /// `prompt` is not null.
  void SetPrompt(std::unique_ptr<comprobe::Prompt> prompt) { prompt_ = std::move(prompt); }

  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  const std::string& description() const { return description_; }

  /// The caption, or the name in its place.
  const std::string& label() const { return caption_.empty() ? name_ : caption_; }
  const TestFlags& flags() const { return flags_; }
  const ParameterList& parameters() const { return parameters_; }

  /// The device that owns the test. A restored test may have none.
  Device* device() const { return device_; }
  void SetDevice(Device* device) { device_ = device; }

  /// Of the run under way, or the last one.
  int32_t loopNumber() const { return loopNumber_; }
  int32_t recordNumber() const { return recordNumber_; }
  int32_t currentTry() const { return currentTry_; }
  bool aborted() const { return aborted_; }
  std::string currentState() const;

 protected:
  Test() = default;
  Test(std::string name, Device* device) : name_(std::move(name)), device_(device) {}

  /// A copy has no output and no parameters yet, and a plain `Prompt` of its own.
  Test(const Test& other) : Persistent(other) { *this = other; }
  Test& operator=(const Test& other);

  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  void SetDescription(std::string description) { description_ = std::move(description); }
  void SetFlags(const TestFlags& flags) { flags_ = flags; }
  void SetDisableUITime(int32_t time) { disableUITime_ = time; }
  void SetUnavailable(std::string reason) { unavailable_ = std::move(reason); }
  void SetBlankPromptTitle(bool blank) { blankPromptTitle_ = blank; }

  /// `parameter` is a member of the test.
  void AddParameter(Parameter& parameter) { parameters_.Add(parameter); }

  /// The try's report for the user, which becomes the result's "output".
  std::ostream& output() { return output_; }
  void ResetOutput() { output_ = std::ostringstream(); }

  /// Keeps the error for the result, with the device and the processor added to its details.
  void RecordError(const KorError& error);

  /// These enter a state; those that end the run answer its result.
  void SetRunning();
  XmlObject FinishBlocked();
  XmlObject FinishPassed();
  XmlObject FinishCanceled();
  XmlObject FinishFailed();
  XmlObject FinishInternalError(const std::string& text);

 private:
  XmlObject RunToResult(XmlObject& command);
  int32_t RetriesOf(const XmlObject& command) const;
  void TakeParameters(const XmlObject& command);
  bool RunTries(XmlObject& command);
  void RecordProcessor();
  XmlObject FinishWithError(KorError& error, const std::string& deviceClass,
                            const std::string& testName);
  XmlObject ResultIn(const char* state);
  void SendUpdate() const;
  void SetState(std::string state);
  PromptContext ContextOfPrompt() const;

  std::string name_;
  Device* device_ = nullptr;
  std::string caption_;
  std::string description_;
  TestFlags flags_;
  int32_t disableUITime_ = 0;
  std::string unavailable_;
  bool blankPromptTitle_ = false;
  ParameterList parameters_;

  // The run, as other threads see it.
  std::atomic<int32_t> loopNumber_ = 0;
  std::atomic<int32_t> recordNumber_ = 0;
  std::atomic<int32_t> currentTry_ = 0;
  std::atomic<bool> aborted_ = false;
  std::atomic<bool> superLedMode_ = false;
  mutable Mutex stateMutex_;
  std::string state_;

  // The rest of the run.
  int32_t retries_ = 0;
  uint32_t percentComplete_ = 0;
  std::string operationCaption_;
  int32_t processor_ = 0;
  Stopwatch stopwatch_;
  std::ostringstream output_;
  XmlObject error_;

  std::unique_ptr<comprobe::Prompt> prompt_ = std::make_unique<comprobe::Prompt>();
  std::vector<std::unique_ptr<ConcurrentPrompt>> concurrentPrompts_;
};

}  // namespace comprobe
