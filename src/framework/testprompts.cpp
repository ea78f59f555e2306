// The questions that a test asks the user.

#include <stdexcept>

#include "common/text/numbers.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "framework/device.h"
#include "framework/devicetypetable.h"
#include "framework/test.h"

namespace comprobe {

// Blocks the test until the user has answered. A test not marked as interactive gets an exception
// before its state changes or anything is shown.
std::string Test::Prompt(Question question) {
  if (!flags_.interactive) throw KorError("Invalid Prompt: test is not interactive");
  if (const int32_t attempt = currentTry_; attempt > 1) {
    // From the second try on, the question says so: "Ready?" becomes "Ready? (try #2)" in English.
    // `question` is the method's own copy, so repeated calls do not pile up suffixes in the
    // caller's text.
    question.text += stringPrintf(" (%s #%d)", translate("try").c_str(), attempt);
  }
  // Filled anew for each question, since the loop and record numbers change from run to run.
  prompt_->SetContext(ContextOfPrompt());

  // The waiting state spans just the call to `Ask`, so updates sent meanwhile show that the test
  // waits for the user.
  SetState(vocab::waitingForPrompt);
  std::string answer = prompt_->Ask(question);
  SetState(vocab::running);
  return answer;
}

// A missing device is replaced by fixed words, so the prompt has text to show in either case.
PromptContext Test::ContextOfPrompt() const {
  return {.testName = name_,
          .deviceName = device_ != nullptr ? device_->name() : "no device name",
          .testCaption = label(),
          .deviceCaption = device_ != nullptr ? device_->caption() : "no device caption",
          .loopNumber = loopNumber_,
          .recordNumber = recordNumber_,
          .superLedMode = superLedMode_,
          .blankTitle = blankPromptTitle_};
}

int32_t Test::AskInt(Question question) { return scanDecimal(Prompt(std::move(question))); }

// The first button is always there, even if its text is empty; the others are left out when empty.
// The ones behind a gap move up: "Yes", "", "No" gives the two options "Yes" and "No", so a caller
// that goes by position must count only the buttons shown.
int32_t Test::AskButtons(const std::string& question, const std::string& first,
                         const std::string& second, const std::string& third,
                         const std::string& fourth) {
  std::vector<std::string> buttons{first};
  for (const std::string& button : {second, third, fourth}) {
    if (!button.empty()) buttons.push_back(button);
  }
  return AskInt({.text = question, .options = std::move(buttons)});
}

// The test owns the prompt through `concurrentPrompts_`. Since the list holds pointers, the
// returned reference stays good when more prompts are added. The prompt is stored before it
// starts, so it remains in the list even if the start fails. That failure is no `KorError`, so
// within a run it is not retried but ends as an internal error.
ConcurrentPrompt& Test::StartConcurrentPrompt(Question question) {
  ConcurrentPrompt& prompt = *concurrentPrompts_.emplace_back(
      std::make_unique<ConcurrentPrompt>(*this, std::move(question)));
  // The caller would wait for ever for a prompt that never ran.
  if (!prompt.Start()) throw std::runtime_error("Unable to start new thread");
  return prompt;
}

// Options are in the order of the table's rows. `LedPromptChoice` looks the answer up in the same
// table, so the two must stay in step.
ConcurrentPrompt& Test::StartLedPrompt() {
  Question question{.text = translate("Select the device that its LED is blinking")};
  const DeviceTypeTable table;
  for (const DeviceTypeTable::Row& row : table.rows()) question.options.push_back(row.displayName);
  return StartConcurrentPrompt(std::move(question));
}

// A negative answer is never looked up, and like a number without a row it gives an empty name.
// The caller gets a string of its own, so nothing refers to the local table afterwards.
std::string Test::LedPromptChoice(const ConcurrentPrompt& prompt) {
  const DeviceTypeTable table;
  const int32_t answer = prompt.answer();
  const DeviceTypeTable::Row* row = answer >= 0 ? table.Find(answer) : nullptr;
  return row != nullptr ? row->displayName : std::string();
}

}  // namespace comprobe
