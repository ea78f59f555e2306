// The test driver and its prompts.

#include <gmock/gmock.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <optional>
#include <stdexcept>
#include <thread>

#include "tests/framework/lampfixture.h"
#include "tests/support/errors.h"
#include "tests/support/files.h"
#include "tests/support/platform.h"

namespace comprobe::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

using Reply = std::optional<std::string>;
using Runs = LampFixture;
using Cancel = LampFixture;
using Prompts = LampFixture;

const std::string kStarted =
    "diagEvent component=lamps caption=Test Started description=Lamp - Blink";

std::string ended(const std::string& state) {
  return "diagEvent component=lamps caption=Test " + state + " description=Lamp - Blink;";
}

std::string update(int percent, const std::string& state, const std::string& operation = "") {
  return "diagUpdate device=lamp0 test=blink percentComplete=" + std::to_string(percent) +
         " currentState=" + state + " loop=0 recordNum=0 OperationCaption=" + operation;
}

std::string stateOf(const XmlObject& result) { return result.GetAttribute("currentState"); }

// Two seconds are plenty for another thread to get somewhere on a loaded machine.
constexpr auto kPatience = std::chrono::seconds(2);

/// Waits for another thread to get somewhere. A signal that never comes fails the test after the
/// patience, where a wait without end would hang it.
void await(std::promise<void>& signal, const char* what) {
  // A promise hands out its future once and a second get_future() throws, so each signal can be
  // awaited only once.
  if (signal.get_future().wait_for(kPatience) != std::future_status::ready) {
    ADD_FAILURE() << what << " did not come";
  }
}

/// A thread of the test's own, joined when it is destroyed. One that has not ended within the
/// patience ends the test program: a join would hang, and the thread may still use what the test
/// is about to destroy.
class BoundedThread {
 public:
  explicit BoundedThread(std::function<void()> body)
      : thread_([this, body = std::move(body)] {
          body();
          ended_.set_value();
        }) {}
  BoundedThread(const BoundedThread&) = delete;
  BoundedThread& operator=(const BoundedThread&) = delete;
  ~BoundedThread() {
    if (ending_.wait_for(kPatience) != std::future_status::ready) {
      ADD_FAILURE() << "A thread of the test did not end, so the test program ends here";
      std::fflush(stdout);
      // _Exit runs no destructors and need not flush, so the failure's text has to be flushed
      // before it.
      std::_Exit(EXIT_FAILURE);
    }
    thread_.join();
  }

 private:
  std::promise<void> ended_;
  std::future<void> ending_ = ended_.get_future();
  // Stays the last member: members are initialized in the order of their declaration, and the
  // thread may signal ended_ as soon as it starts.
  std::thread thread_;
};

// With no error or several, gives a text that holds the whole result, so that a failed comparison
// shows what came instead.
std::string errorOf(const XmlObject& result) {
  const auto errors = result.GetChildren("error");
  return errors.size() == 1 ? brief(*errors.front()) : "not one error in " + brief(result);
}

// Counts the entries that begin with "try", such as "try 1" and "try 2". The tests rely on the
// list holding the latest run alone.
int triesMade() {
  return static_cast<int>(std::ranges::count_if(
      script().operations, [](const std::string& name) { return name.starts_with("try"); }));
}

template <typename Thrown>
std::function<bool(LampTest&)> raising(Thrown thrown) {
  // The return type is spelled out because a body that only throws would deduce void, which does
  // not convert to bool.
  return [=](LampTest&) -> bool { throw thrown; };
}

TEST_F(Runs, APassReportsEachStepInOrder) {
  script().step = [](LampTest& test) {
    test.SetProgress(1, 3);
    test.SetOperationCaption("Warming");
    // Both counts lie above the largest signed 32-bit number, and a hundred times either needs
    // more than 32 bits. The expected 75 shows that the percentage survives this.
    test.SetProgress(3'000'000'000, 4'000'000'000);
    // A total of 0 counts as complete and is reported as 100.
    test.SetProgress(3, 0);
    test.output() << test.flashes.value() << " flashes";
    advanceClock(250);
    return true;
  };
  EXPECT_EQ(brief(RunBlink("flashes='2*4'")),
            "testResult device=lamp0 test=blink percentComplete=100 currentState=passed loop=0 "
            "recordNum=0 OperationCaption=Warming testTime=250 ms {output '8 flashes'}");
  // A new caption sends an update of its own with the percentage left at 33. The end of the run
  // sends one more for the final state, before the closing event.
  EXPECT_THAT(events,
              ElementsAre(kStarted, update(0, "running"), update(33, "running"),
                          update(33, "running", "Warming"), update(75, "running", "Warming"),
                          update(100, "running", "Warming"), update(100, "passed", "Warming"),
                          ended("passed")));
  EXPECT_THAT(script().operations,
              ElementsAre("BeginAccess", "BeforeRun", "try 1", "AfterRun", "EndAccess"));
}

TEST_F(Runs, AFailureCarriesTheLastTrysErrorAndLeavesNoTrace) {
  UseErrorCatalogue();
  script().step = [](LampTest& test) -> bool {
    test.SetOperationCaption("Warming");
    // Each try writes a report, but the result holds only "report 2": a new try drops the output
    // of the one before.
    test.output() << "report " << test.currentTry();
    throw KorError("Dark", "try " + std::to_string(test.currentTry()));
  };
  // The loop is read up to its first non-digit, so 3rd gives 3. The step never sets its progress,
  // yet the failed run stands at 100.
  EXPECT_EQ(brief(RunBlink("loop='3rd' recordNum='-2'")),
            "testResult device=lamp0 test=blink percentComplete=100 currentState=failed loop=3 "
            "recordNum=-2 OperationCaption=Warming testTime=< 1 ms {output 'report 2'} "
            "{error caption=Dark errorCode=blink-dark 'lamp0, try 2, Ran on CPU 0' "
            "{repairAction 'Swap the bulb'}}");
  EXPECT_EQ(events.back(), ended("failed"));
  EXPECT_THAT(script().operations,
              ElementsAre("BeginAccess", "BeforeRun", "try 1", "try 2", "EndAccess"));

  script().step = [](LampTest& test) {
    return test.currentTry() > 1 ? true : throw KorError("Dark");
  };
  EXPECT_THAT(brief(RunBlink()),
              EndsWith("=passed loop=0 recordNum=0 OperationCaption= testTime=< 1 ms {output}"));
}

TEST_F(Runs, RetriesAreTakenFromTheCommand) {
  script().step = [](LampTest&) { return false; };
  // The number is that of tries, one more than the retries. An absent, empty, non-numeric or
  // negative value gives the default of one retry, and 3x is read as 3. Five retries are accepted,
  // six are not.
  const std::pair<const char*, int> cases[] = {
      {"", 2},
      {"retries=''", 2},
      {"retries='x'", 2},
      {"retries='-1'", 2},
      {"retries='0'", 1},
      {"retries='3x'", 4},
      {"retries='5'", 6},
  };
  for (const auto& [attribute, tries] : cases) {
    EXPECT_EQ(errorOf(RunBlink(attribute)),
              "error caption=Missing Error Description errorCode=000000");
    EXPECT_EQ(triesMade(), tries) << attribute;
  }
  // With romTest set the attribute has no say: there is one try, and the 6 that is refused
  // otherwise does not stop it.
  blink().SetFlags({.romTest = true});
  RunBlink("retries='6'");
  EXPECT_EQ(triesMade(), 1);
}

TEST_F(Runs, BadSettingsFailBeforeAnyTry) {
  UseErrorCatalogue();
  const std::string rejected =
      "error caption=Parameter outside acceptable range errorCode=front-range 'lamp0, ";
  // 4294967296 is 2 to the power of 32, which would turn into an acceptable 0 if it were cut to 32
  // bits.
  for (const char* retries : {"retries='6'", "retries='4294967296'"}) {
    // A run that never reaches a try must report no time. The minute passed beforehand would show
    // if the time were counted from an older start.
    advanceClock(60'000);
    const XmlObject result = RunBlink(retries);
    EXPECT_EQ(errorOf(result), rejected + "Ran on CPU 0'");
    EXPECT_EQ(result.GetAttribute("testTime"), "< 1 ms");
    EXPECT_THAT(script().operations, ElementsAre("BeginAccess", "EndAccess"));
  }
  EXPECT_EQ(errorOf(RunBlink("flashes='10'")),
            rejected + "You entered 10, please enter a value between 1 and 9, Ran on CPU 0'");
  EXPECT_EQ(triesMade(), 0);

  script().step = raising(FrontendError("Parameter outside acceptable range"));
  EXPECT_THAT(errorOf(RunBlink()), HasSubstr("blink-range")) << "a step's own is the test's";
}

TEST_F(Runs, AnyOtherExceptionIsAnInternalErrorAndIsNotRetried) {
  UseErrorCatalogue();
  // An int carries no text, so its place in the message stays empty between two commas. The other
  // three give theirs.
  const std::pair<std::function<bool(LampTest&)>, std::string> cases[] = {
      {raising(std::runtime_error("standard")), "standard"},
      {raising("literal"), "literal"},
      {raising(std::string("string")), "string"},
      {raising(42), ""},
  };
  for (const auto& [step, text] : cases) {
    script().step = step;
    EXPECT_EQ(errorOf(RunBlink()),
              "error caption=Ostrel Diagnostics internal error errorCode=front-internal "
              "'lamp0, lamp0, blink, " +
                  text + ", Ran on CPU 0'");
    EXPECT_EQ(triesMade(), 1);
  }
}

TEST_F(Runs, TimeIsMeasuredAcrossTheWrapOfTheTickCount) {
  // From a count of 0, this puts the start 101 ms before the 32-bit count wraps, and the step ends
  // at 399. Unsigned subtraction still gives 500.
  advanceClock(UINT32_MAX - 100);
  script().step = [](LampTest&) { return advanceClock(500), true; };
  EXPECT_EQ(RunBlink().GetAttribute("testTime"), "500 ms");
}

TEST_F(Runs, ABusyDeviceBlocksItsTests) {
  lamp().SetBusy(true);
  script().locksDevice = true;
  EXPECT_THAT(brief(RunBlink()),
              testing::AllOf(HasSubstr("=0 currentState=blocked "), EndsWith(" {output}")));
  EXPECT_THAT(events, ElementsAre(kStarted, update(0, "blocked"), ended("blocked")));
  EXPECT_THAT(script().operations, ElementsAre("BeginAccess", "EndAccess"));
  // The lock was there before the run, so the run must not release it.
  EXPECT_TRUE(lamp().busy());
}

TEST_F(Runs, TheDeviceIsFreedEvenWhenTheFrontEndCannotBeReached) {
  script().locksDevice = true;
  script().step = [](LampTest& test) {
    EXPECT_TRUE(test.device()->busy());
    // Takes the callback away in mid-run: the step itself passes, but the events due after it have
    // nowhere to go.
    InstalledComponent::Current()->SetCallback(nullptr);
    return true;
  };
  EXPECT_EQ(brief(RunBlink("component='c'")),
            "testResult device=lamp0 test=blink component=c currentState=failed "
            "{error caption=Event callback not registered! errorCode=000000}");
  EXPECT_FALSE(lamp().busy());
  EXPECT_EQ(script().operations.back(), "EndAccess");
}

TEST_F(Runs, NeedsADeviceButNoComponent) {
  Uninitialize(nullptr);
  Lamp alone("lamp");
  LampTest test("blink", nullptr);
  XmlObject command("<runTest flashes='5'/>");
  EXPECT_EQ(raised<KorError>([&] { test.Run(command); }), "Device not found");
  // RunOnce takes the parameters from the command and needs no device, but it leaves the state
  // empty, unlike Run.
  EXPECT_TRUE(test.RunOnce(command));
  EXPECT_EQ(test.flashes.value(), 5);
  EXPECT_EQ(test.currentState(), "");

  test.SetDevice(&alone);
  EXPECT_EQ(stateOf(XmlObject(test.Run(command))), "passed");
}

TEST_F(Cancel, FromTheCallbackOverridesAPassButNotALaterRun) {
  std::string reply;
  script().step = [](LampTest& test) { return test.SetProgress(1, 2), true; };
  onEvent = [&](const XmlObject& event) -> Reply {
    // The cancel is sent from inside the run, while SetProgress is still reporting 50 percent. The
    // step then returns true all the same.
    if (event.GetAttribute("percentComplete") == "50") reply = brief(CancelBlink());
    return {};
  };
  EXPECT_THAT(brief(RunBlink("loop='4' recordNum='9'")), HasSubstr("=50 currentState=canceled"));
  EXPECT_EQ(reply, "diagOutput loop=4 recordNum=9 type=cancelTest status=Success");
  EXPECT_THAT(events, ElementsAre(kStarted, HasSubstr("=0 currentState=running"),
                                  HasSubstr("=50 currentState=running"), ended("canceled")));

  // Drops the callback, which would cancel again at 50 percent. The cancel sent now comes between
  // two runs and must not be kept for the next one.
  onEvent = nullptr;
  CancelBlink();
  EXPECT_EQ(stateOf(RunBlink()), "passed");
}

TEST_F(Cancel, StopsTheRetriesButDoesNotHideTheLastTrysError) {
  script().step = [](LampTest&) -> bool {
    CancelBlink();
    throw KorError("Dark");
  };
  EXPECT_EQ(stateOf(RunBlink("retries='5'")), "canceled");
  EXPECT_EQ(triesMade(), 1);
  // Here the first try is also the last, so there are no retries to stop and its error stands.
  EXPECT_EQ(stateOf(RunBlink("retries='0'")), "failed");
}

TEST_F(Cancel, FromAnotherThreadLeavesEachThreadItsOwnReply) {
  std::promise<void> canceled;
  std::promise<void> runAnswered;
  // Declared after the promises, so that it is destroyed, and its thread joined, before they are.
  std::optional<BoundedThread> canceler;
  script().step = [&](LampTest&) {
    canceler.emplace([&] {
      ExecuteXMLCommand("<cancelTest device='lamp0' test='blink'/>");
      canceled.set_value();
      await(runAnswered, "the run's reply");
      FreeLastExecuteXMLCommandResult();
    });
    await(canceled, "the cancel's reply");
    // The cancel has arrived by now, so this failure is not retried. A second try would await the
    // same promise again.
    return false;
  };
  const char* result = ExecuteXMLCommand("<runTest device='lamp0' test='blink'/>");
  runAnswered.set_value();
  // Joins the thread, so that it has freed its reply before the run's is read. If the two threads
  // shared one reply, the result would be gone here.
  canceler.reset();
  EXPECT_EQ(stateOf(XmlObject(result)), "canceled");
  FreeLastExecuteXMLCommandResult();
}

TEST_F(Prompts, AreAnnouncedSentAndAnswered) {
  useLanguage("de", {{"No", "Nein"}, {"try", "Versuch"}});
  std::vector<int32_t> answers;
  script().step = [&](LampTest& test) {
    answers.push_back(test.AskButtons("Lit?", "Yes", "", "No"));
    EXPECT_EQ(test.currentState(), "running");
    return false;
  };
  onEvent = [&](const XmlObject& event) -> Reply {
    // Only the reply to a diagPrompt is parsed, so this text does no harm on the other events.
    if (!event.HasName("diagPrompt")) return "ignored, and not even XML";
    EXPECT_EQ(blink().currentState(), "waitingForPrompt");
    // The list grows only after AskButtons returns, so it is empty during the first prompt. 2nd is
    // read as 2, while a reply without a value, or no reply at all, gives 0.
    if (answers.empty()) return "<any value='2nd'/>";
    return answers.size() == 1 ? "<any/>" : Reply();
  };
  RunBlink("retries='2' loop='4' recordNum='9'");
  EXPECT_THAT(answers, ElementsAre(2, 0, 0));
  // The start and the first update, two events for each of three prompts, then the last update and
  // the end make 10.
  ASSERT_EQ(events.size(), 10U);
  EXPECT_EQ(events[2],
            "diagEvent component=lamps caption=Test Prompts User description=Lamp - Blink;Lit?");
  EXPECT_EQ(events[3],
            "diagPrompt test=blink device=lamp0 type=button width=500 height=200 loop=4 "
            "recordNum=9 'Lit?' {option caption=Yes} {option caption=Nein}");
  EXPECT_THAT(events[7], HasSubstr("'Lit? (Versuch #3)'"));
}

TEST_F(Prompts, FailTheRunWhenNotAllowedOrBadlyAnswered) {
  script().step = [](LampTest& test) { return test.AskButtons("Lit?", "OK"), true; };
  onEvent = [](const XmlObject&) { return "yes"; };
  EXPECT_THAT(errorOf(RunBlink()), HasSubstr("blink, XML Parsing Error"));

  blink().SetFlags({});
  EXPECT_THAT(errorOf(RunBlink()), HasSubstr("=Invalid Prompt: test is not interactive "));
  // The first run did send a prompt, so this relies on the events being those of the second run
  // alone.
  EXPECT_THAT(events, testing::Not(Contains(StartsWith("diagPrompt"))));
}

TEST_F(Prompts, InSuperLedModeTheFirstTwelveOptionsGetHotkeys) {
  script().step = [](LampTest& test) {
    return test.AskInt({.text = "Which?", .options = std::vector<std::string>(13, "x")}), true;
  };
  // An empty attribute switches the mode on, just as 1 does below, while 0 leaves it off.
  RunBlink("superLedTest=''");
  EXPECT_THAT(events[3], HasSubstr("titleCaption=Super LED Test 'Which?' "
                                   "{option caption=x hotkey=k image=kbDevice.BMP} "
                                   "{option caption=x hotkey=h image=HDSCSI.BMP} "));
  EXPECT_THAT(events[3], EndsWith("hotkey=m image=cdrom.BMP} {option caption=x}"));

  blink().SetBlankPromptTitle(true);
  RunBlink("superLedTest='1'");
  EXPECT_THAT(events[3], HasSubstr("titleCaption=   'Which?' {option caption=x hotkey=k"));
  RunBlink("superLedTest='0'");
  EXPECT_THAT(events[3], HasSubstr("'Which?' {option caption=x} "));
}

TEST_F(Prompts, GoNowhereWithoutAComponentUnlessThePromptIsReplaced) {
  struct Echo : Prompt {
    std::string SendToFrontEnd(const std::string& text) override {
      return "<reply value='" + XmlObject(text).GetAttribute("device") + "'/>";
    }
    void SendEvent(const std::string& /*caption*/, const std::string& description) override {
      note(description);
    }
  };
  Uninitialize(nullptr);
  LampTest test("blink", nullptr);
  test.SetFlags({.interactive = true});
  EXPECT_EQ(test.Prompt({.text = "Lit?"}), "");

  test.SetPrompt(std::make_unique<Echo>());
  EXPECT_EQ(test.Prompt({.text = "Lit?"}), "no device name");
  EXPECT_EQ(script().operations.back(), "no device caption - blink;Lit?");
}

TEST_F(Prompts, AConcurrentOneAlwaysFinishesAndNamesOnlyAKnownDevice) {
  // The devices are numbered 0 to 11. An answer outside that range is kept as it came but names
  // nothing, and a reply that cannot be parsed gives -1.
  const struct {
    const char* reply;
    int32_t answer;
    const char* choice;
  } cases[] = {
      {"<r value='0'/>", 0, "Keyboard"},
      {"<r value='11'/>", 11, "Combo Drive"},
      {"<r value='12'/>", 12, ""},
      {"<r value='-5'/>", -5, ""},
      {"malformed", -1, ""},
  };
  for (const auto& expected : cases) {
    onEvent = [&](const XmlObject&) { return expected.reply; };
    ConcurrentPrompt& prompt = blink().StartLedPrompt();
    // After the join the answer no longer changes, and the callback is done with this case before
    // the next one replaces it.
    prompt.Join();
    EXPECT_TRUE(prompt.finished());
    EXPECT_EQ(prompt.answer(), expected.answer);
    EXPECT_EQ(LampTest::LedPromptChoice(prompt), expected.choice);
  }
  EXPECT_THAT(events.back(), HasSubstr("'Select the device that its LED is blinking' "
                                       "{option caption=Keyboard} {option caption=Hard Drive} "));
}

TEST_F(Prompts, AConcurrentOneMayOutlastTheRunAndIsAwaitedAtShutdown) {
  std::promise<void> announced;
  std::promise<void> shuttingDown;
  std::atomic<bool> asked = false;
  script().step = [&](LampTest& test) {
    test.StartConcurrentPrompt({.text = "Lit?"});
    await(announced, "the prompt's announcement");
    return true;
  };
  onEvent = [&](const XmlObject& event) -> Reply {
    if (event.GetAttribute("caption") == "Test Prompts User") {
      announced.set_value();
      // Holds up the prompt's thread until the shutdown. The run must send its last events and end
      // in the meantime, so a lock held around the callback would make this wait time out.
      await(shuttingDown, "the shutdown");
    }
    if (event.HasName("diagPrompt")) asked = true;
    return {};
  };
  EXPECT_EQ(stateOf(RunBlink()), "passed");

  // Uninitialize has to reach the hook before it waits for the prompt, since the prompt goes on
  // only after this signal.
  script().hook = [&](const std::string& /*uninitialize*/) { shuttingDown.set_value(); };
  Uninitialize(nullptr);
  EXPECT_TRUE(asked);
}

}  // namespace
}  // namespace comprobe::test
