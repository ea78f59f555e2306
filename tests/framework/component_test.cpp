// The exports, the dispatcher and the state file.

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "common/debug/debuglog.h"
#include "common/persistence/iptstream.h"
#include "common/text/translator.h"
#include "settings.h"
#include "tests/framework/lampfixture.h"
#include "tests/support/files.h"
#include "tests/support/platform.h"
#include "tests/support/statefile.h"

namespace comprobe::test {
namespace {

using namespace std::string_literals;
using namespace statefile;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

using Exports = LampFixture;
using Commands = LampFixture;

// Serves both as the whole reply to getDiagVersion and, with a line end added, as the content of a
// failure mark.
const std::string kVersion =
    "<diagVersion>" + std::string(settings::kProductVersion) + " (x86_64)</diagVersion>";

// Makes the lamp code throw when it reaches the named operation. The name is captured by value
// because the hook outlives this call. There is one hook, so a second failAt replaces the first,
// and assigning a fresh script removes it.
void failAt(const std::string& operation) {
  script().hook = [=](const std::string& reached) {
    if (reached == operation) throw std::runtime_error("smoke");
  };
}

// The first SetCallback succeeds because the fixture has a component. Once that is gone, a second
// stop has nothing to save, so no state file appears, and both commands and SetCallback answer
// with the same error.
TEST_F(Exports, AnswerAnErrorUntilThereIsAComponent) {
  EXPECT_EQ(brief(XmlObject(SetCallback(nullptr))), "diagOutput type=setCallback status=Success");
  Uninitialize(nullptr);
  Uninitialize("<stop persistentFilename='state'/>");
  EXPECT_FALSE(IsInitialized());
  EXPECT_FALSE(std::filesystem::exists("state"));

  const std::string error = "error caption=Uninitialized Test Component errorCode=000000";
  EXPECT_EQ(brief(Send("<id/>")), error);
  EXPECT_EQ(brief(XmlObject(SetCallback(nullptr))), error);
}

// A start while a component is running tears the old one down first, as the recorded order shows.
// Neither its devices nor its callback pass to the new one, so <id/> is refused until a callback
// is set.
TEST_F(Exports, InitializeStartsAfreshWithoutACallback) {
  script().operations.clear();
  Initialize("<start debugEnabled='true'/>");
  EXPECT_THAT(script().operations, ElementsAre("Uninitialize", "Initialize"));
  EXPECT_EQ(InstalledComponent::Current()->devices().size(), 0U);
  EXPECT_EQ(brief(Send("<id/>")), "error caption=Event callback not registered! errorCode=000000");

  // Only debugEnabled='1' turns debugging on; true does not. A later '0' does not turn it off
  // again.
  EXPECT_FALSE(isDebugEnabled());
  Start("debugEnabled='1'");
  Start("debugEnabled='0'");
  EXPECT_TRUE(isDebugEnabled());
}

// Covers malformed XML, a component that throws, memory running out and a state file that cannot
// be written. Whatever goes wrong, nothing may stay installed.
TEST_F(Exports, AFailedStartOrStopLeavesNoComponent) {
  const std::function<void()> failures[] = {
      [] { Initialize("<start"); },
      [] { failAt("Initialize"), Initialize("<start/>"); },
      [] { script().outOfMemory = true, Initialize("<start/>"); },
      [] { failAt("Uninitialize"), Uninitialize(nullptr); },
      [] { Uninitialize("<stop persistentFilename='missing/state'/>"); },
      [] { Uninitialize("<stop"); },
  };
  for (const auto& fail : failures) {
    // The script is reset before Start, or the failure set up by the previous round would hit this
    // start. The operations are cleared after it, so that only calls made by the failing step are
    // counted. Exactly one Uninitialize is expected even when that call itself throws.
    script() = {};
    Start();
    ASSERT_TRUE(IsInitialized());
    script().operations.clear();
    fail();
    EXPECT_FALSE(IsInitialized());
    EXPECT_THAT(script().operations, testing::Contains("Uninitialize").Times(1));
  }
}

// Notes, as it dies, whether it is still the installed component.
class DyingComponent final : public Streamable<DyingComponent, TestComponent> {
 public:
  static constexpr const char* kClassName = "DyingComponent";

  explicit DyingComponent(std::vector<bool>& currentAtDeath) : currentAtDeath_(&currentAtDeath) {}
  ~DyingComponent() override { currentAtDeath_->push_back(InstalledComponent::Current() == this); }
  XmlObject Catalog() override { return {}; }
  XmlObject ID() override { return {}; }

 private:
  // Belongs to the test and must outlive the component, whose destructor still writes to it.
  std::vector<bool>* currentAtDeath_;
};

// Installing the second component destroys the first, which must still find itself current while
// it dies. Uninitialize does the same to the second. A Destroy with nothing installed must not run
// a destructor again, so the list stays at two entries.
TEST(InstalledComponent, StaysCurrentUntilItsDestructorHasReturned) {
  std::vector<bool> currentAtDeath;
  InstalledComponent::Install(std::make_unique<DyingComponent>(currentAtDeath));
  InstalledComponent::Install(std::make_unique<DyingComponent>(currentAtDeath));
  EXPECT_THAT(currentAtDeath, ElementsAre(true));
  EXPECT_TRUE(IsInitialized());

  Uninitialize(nullptr);
  EXPECT_THAT(currentAtDeath, ElementsAre(true, true));
  EXPECT_EQ(InstalledComponent::Current(), nullptr);
  InstalledComponent::Destroy();
  EXPECT_EQ(currentAtDeath.size(), 2U);
}

// The first reply is kept as a bare pointer and not copied, so the final comparison reads the
// reply buffer itself after newer replies were made, one was freed and the component was removed.
// In between, a command that runs out of memory must still get an error reply.
TEST_F(Exports, RepliesAreFreedNewestFirstAndOutliveTheComponent) {
  FreeLastExecuteXMLCommandResult();
  FreeLastSetCallbackResult();
  const char* oldest = ExecuteXMLCommand("<getDiagVersion/>");
  Send("<id/>");
  script().outOfMemory = true;
  EXPECT_THAT(brief(Send("<id/>")), StartsWith("error caption=Ostrel Diagnostics internal error"));
  FreeLastSetCallbackResult();
  Uninitialize(nullptr);
  EXPECT_EQ(oldest, kVersion);
}

// The first definition of a key wins: a comes from sdl although vmlhw defines it again, and b from
// vmlhw although vmosi does. The broken catalogue does not undo what was loaded before it, and a
// later call with a null language leaves the texts in place.
TEST_F(Exports, TheTranslatorLoadsTheSharedCataloguesUpToABrokenOne) {
  const auto defining = [](const std::string& key, const std::string& value) {
    return "<text><key>" + key + "</key><value>" + value + "</value></text>";
  };
  writeFile("sdl.de.xml", "<t>" + defining("a", "sdl") + "</t>");
  writeFile("vmlhw.de.xml", "<t>" + defining("a", "late") + defining("b", "vmlhw") + "</t>");
  writeFile("vmosi.de.xml", "<t>" + defining("b", "late") + defining("c", "vmosi") + "</t>");
  writeFile("vmosi.err.xml", "<broken");
  InitializeTCTranslator("de");
  InitializeTCTranslator(nullptr);
  EXPECT_EQ(translate("a") + " " + translate("b") + " " + translate("c"), "sdl vmlhw vmosi");
}

TEST_F(Exports, AFrontEndMaySupplyTheRepository) {
  // Being static, it can be named in the lambda without a capture and lives on after the test. The
  // provider is set back to null so that no later test gets this repository.
  static DataRepository own;
  SetDataRepositoryProvider([] { return &own; });
  EXPECT_EQ(DataRepository::Instance(), &own);
  SetDataRepositoryProvider(nullptr);
  EXPECT_NE(DataRepository::Instance(), &own);
}

// The element name matches in any case. The catalog lists the lamp as lamp, without a number,
// while <id/> lists lamp0, and the two devices found earlier are still there afterwards. When
// Catalog throws, the next <id/> still works and announces both devices as discovered.
TEST_F(Commands, TheCatalogNumbersNoDeviceAndKeepsTheDiscoveredOnes) {
  EXPECT_THAT(brief(Send("<CATALOG/>")), StartsWith("catResult {device name=lamp class=lamp "));
  EXPECT_THAT(
      events,
      ElementsAre("diagEvent component=lamps caption=Building Catalog description=",
                  "diagEvent component=lamps caption=Device Discovered description=Device"));
  EXPECT_THAT(script().operations, ElementsAre("Catalog", "Describe"));
  EXPECT_EQ(InstalledComponent::Current()->devices().size(), 2U);

  failAt("Catalog");
  EXPECT_TRUE(Send("<catalog/>").HasName("error"));
  EXPECT_THAT(brief(Send("<id/>")), StartsWith("idResult {device name=lamp0 "));
  EXPECT_THAT(events, ElementsAre(EndsWith("caption=Device Discovery Started description="),
                                  HasSubstr("Device Discovered"), HasSubstr("Device Discovered")));
}

TEST_F(Commands, SomeAnswerNothingAndNeedNoCallback) {
  SetCallback(nullptr);
  // Drops what the setup recorded, so that the list below holds only what the six commands caused.
  // Of two diagRun elements the first counts, giving begin 1. Empty begin and end commands, and an
  // action on an unknown device, reach no operation and report nothing.
  script().operations.clear();
  for (const char* command :
       {"<diagRunBegin><diagRun>1</diagRun><diagRun>2</diagRun></diagRunBegin>", "<diagRunBegin/>",
        "<deviceAction device='lamp1' action='wipe'/>", "<deviceAction device='gone'/>",
        "<diagRunEnd/>", "<diagRunEnd><diagRun>3</diagRun></diagRunEnd>"}) {
    EXPECT_STREQ(ExecuteXMLCommand(command), "") << command;
  }
  EXPECT_THAT(script().operations, ElementsAre("begin 1", "lamp1 does wipe", "end 3"));
}

// The reply keeps the form the command would have had on success and repeats the names it was
// given; a component left out of the command comes back empty. With the error catalogue in use,
// runTest and runDiagnosis get codes from it, while cancelTest keeps 000000 and has no
// currentState.
TEST_F(Commands, AnUnknownTargetGetsTheCommandsOwnReplyAndNoEvent) {
  UseErrorCatalogue();
  const std::pair<const char*, const char*> cases[] = {
      {"<runTest component='c' test='blink' device='gone'/>",
       "testResult device=gone test=blink component=c currentState=failed "
       "{error caption=Device not found errorCode=front-device 'gone'}"},
      {"<runTest device='lamp0' test='gone'/>",
       "testResult device=lamp0 test=gone component= currentState=failed "
       "{error caption=Test not found errorCode=front-test 'gone'}"},
      {"<cancelTest component='c' test='blink' device='gone'/>",
       "testResult device=gone test=blink component=c "
       "{error caption=Device not found errorCode=000000 'gone'}"},
      {"<runDiagnosis device='gone' component='c'/>",
       "diagOutput type=diagnosisResult component=c device=gone currentState=failed "
       "{error caption=Device not found errorCode=front-device 'gone'}"},
  };
  for (const auto& [command, reply] : cases) {
    EXPECT_EQ(brief(Send(command)), reply);
    EXPECT_THAT(events, IsEmpty()) << command;
  }
}

TEST_F(Commands, AnyOtherFailureIsAnErrorReplyAndAnErrorEvent) {
  UseErrorCatalogue();
  // Only the last row, a well-formed <id/>, gets as far as Describe and fails with smoke. The
  // other rows fail earlier, for reasons of their own.
  failAt("Describe");
  const struct {
    const char* command;
    std::string caption, code, details;
  } cases[] = {
      {"<foo/>", "Invalid Command", "000000", "foo"},
      {"<cancelTest device='lamp0' test='gone'/>", "Test not found", "000000", "gone"},
      {"<id", "Ostrel Diagnostics internal error", "front-internal", "XML Parsing Error"},
      {"<id/>", "Ostrel Diagnostics internal error", "front-internal", "smoke"},
  };
  for (const auto& [command, caption, code, details] : cases) {
    EXPECT_THAT(brief(Send(command)),
                StartsWith("error caption=" + caption + " errorCode=" + code + " '" + details));
    EXPECT_THAT(events.back(), HasSubstr("caption=Error description=" + code + " - ;" + details));
  }
  EXPECT_THAT(ExecuteXMLCommand(nullptr), HasSubstr("Invalid Command"));

  // The callback throws an int, which is no std::exception, and the command must still return a
  // reply. There is no message to quote, so the reply ends with the code.
  onEvent = [](const XmlObject&) -> std::string { throw 42; };
  EXPECT_THAT(brief(Send("<id/>")), EndsWith("errorCode=front-internal"));
}

TEST_F(Commands, AWaitForAResourceReportsEveryThreeSeconds) {
  // Time is simulated sleep, counted from the start of each wait because the total keeps growing.
  // A resource that is ready at once causes no event, and a timeout of 0 gives only the timeout.
  // With 4 seconds allowed, reports come at 0 and 3 seconds and then the timeout, since 6001 ms is
  // too late.
  const auto wait = [&](const Device* device, uint64_t readyAfterMs, int32_t timeoutSeconds) {
    events.clear();
    const uint64_t start = sleptMilliseconds();
    const auto isReady = [&] { return sleptMilliseconds() - start >= readyAfterMs; };
    InstalledComponent::Current()->WaitForInitialization(device, isReady, "power", timeoutSeconds);
    return events;
  };
  const std::string state = "diagUpdate name=power resourceState=";
  EXPECT_THAT(wait(nullptr, 0, 9), IsEmpty());
  EXPECT_THAT(wait(nullptr, 1, 0), ElementsAre(state + "Initialization timeout"));
  EXPECT_THAT(wait(nullptr, 6001, 4), ElementsAre(state + "Initializing", state + "Initializing",
                                                  state + "Initialization timeout"));
  // INT32_MAX seconds is far more than 32 bits can hold in milliseconds, so an overflowing limit
  // would end this wait too early. The device name appears in the event because a device was
  // passed.
  EXPECT_THAT(wait(&lamp(), 3000, INT32_MAX),
              ElementsAre("diagUpdate device=lamp0 name=power resourceState=Initializing",
                          EndsWith("=running")));
}

// Sets the environment variable without which no mark is written; the last step of the second test
// clears it to show that.
class FailureFile : public LampFixture {
 protected:
  FailureFile() { setEnvironmentVariable("VXDIAGS_CD", "1"); }

  static std::string Mark(const std::string& name) {
    return readFile(".\\" + name + ".failure.version");
  }
};

// The variable is set, but there is no diagconfig.xml with a factory element, so even a failed
// command leaves the directory empty.
TEST_F(FailureFile, IsForTheFactoryOnly) {
  Send("<foo component='a.so'/>");
  EXPECT_TRUE(std::filesystem::is_empty("."));
}

// Configures the factory case first. A passed test and a diagnosis leave no mark, while a command
// answered with an error leaves the version and a line end.
TEST_F(FailureFile, MarksTheFirstFailureOnTheBootMedia) {
  writeFile("diagconfig.xml", "<c><factory/></c>");
  const std::string mark = kVersion + "\r\n";
  RunBlink("component='passed.so'");
  EXPECT_EQ(Mark("passed.so"), "");
  Send("<runDiagnosis component='diagnosis.so'/>");
  EXPECT_EQ(Mark("diagnosis.so"), "");
  Send("<foo component='error.so.1'/>");
  EXPECT_EQ(Mark("error.so.1"), mark);

  // The step returns true, yet the word failed in its output is enough for a mark in the runs that
  // follow.
  script().step = [](LampTest& test) { return test.output() << "none failed", true; };
  // Only the last part of the component path names the mark, with slash, backslash and colon all
  // ending a directory or drive: ..\..\b.so gives b.so and x.so:d gives d. A mark therefore lands
  // in the current directory wherever the path points.
  const std::pair<std::string, std::string> names[] = {
      {"a.so", "a.so"}, {"..\\..\\b.so", "b.so"}, {"../c.so", "c.so"}, {"x.so:d", "d"}};
  for (const auto& [given, used] : names) {
    RunBlink("component='" + given + "'");
    EXPECT_EQ(Mark(used), mark) << given;
  }
  // An existing mark is kept, so the file tells of the first failure. The ending .so must be in
  // lower case, since e.SO gets no mark.
  writeFile(".\\a.so.failure.version", "first");
  RunBlink("component='a.so'");
  EXPECT_EQ(Mark("a.so"), "first");
  RunBlink("component='e.SO'");
  EXPECT_EQ(Mark("e.SO"), "");

  setEnvironmentVariable("VXDIAGS_CD", nullptr);
  RunBlink("component='online.so'");
  EXPECT_EQ(Mark("online.so"), "");
}

// A list is stored as its count followed by its items, so an empty one is just a count of zero.
std::string list(const std::vector<std::string>& items) {
  std::string bytes = count(items.size());
  for (const std::string& item : items) bytes += item;
  return bytes;
}

// The component is object 0, the root of the graph. Its devices come before its name.
std::string storedComponent(const std::vector<std::string>& devices) {
  return created(0, "LampComponent") + list(devices) + text("lamps");
}

std::string storedLamp(uint32_t index, const std::string& name,
                       const std::vector<std::string>& tests = {},
                       const std::vector<std::string>& diagnoses = {},
                       const std::vector<std::string>& interfaces = {}) {
  // The bytes hold the interfaces before the diagnoses, the reverse of the parameters. The s
  // suffix on the zero byte is needed, because a plain literal would add nothing.
  return created(index, "Lamp") + text(name) + "\0"s + text("Lamp") + text("Device") + list(tests) +
         list(interfaces) + list(diagnoses);
}

// After a run that was canceled in its only try.
std::string storedTest(uint32_t index, const std::string& device) {
  // The numbers match the run in HasAFixedLayout: loop 4, record 9, 3 retries, progress 50 for
  // step 1 of 2, and 7 for the disable time. The device is passed as ready-made bytes, so a caller
  // can give a reference to an earlier object, a null or a whole new object.
  return created(index, "LampTest") + text("blink") + device + u32(4) + u32(9) + "\1" + u32(3) +
         u32(1) + text("Blink") + text("Blinks") + text("canceled") + u32(50) + text("Warming") +
         u32(0) + "\1\0\0\1\0\0\0\0\1\0\1\0"s + u32(7) + text("No bulb");
}

std::string storedDiagnosis(uint32_t index, const std::string& device) {
  return created(index, "LampDiagnosis") + text("look") + device + text("Look") + text("");
}

// Objects are numbered in the order of the bytes: component 0, lamp 1, test 2, interface 3,
// diagnosis 4. The test and the diagnosis name their device by pointing back to object 1.
const std::string kWholeState = storedComponent({
    storedLamp(1, "lamp0", {storedTest(2, earlier(1))}, {storedDiagnosis(4, earlier(1))},
               {byValue(3) + text("a") + text("A") + text("Socket") + u32(2)}),
});

class StateFile : public LampFixture {
 protected:
  // Saving happens on the way out, so there is no component after this call until the next start.
  static std::string Save() {
    Uninitialize("<stop persistentFilename='saved'/>");
    return readFile("saved");
  }

  // Answers how many devices came back.
  static size_t Restore(const std::string& bytes) {
    // A start does not look for devices by itself, so 0 means that the file was rejected and a new
    // component took its place.
    writeFile("state", bytes);
    Start("persistentFilename='state' component='lamps'");
    return InstalledComponent::Current()->devices().size();
  }
};

// Gives a single lamp an interface, a diagnosis and a test with as many settings as the file can
// show, then compares the saved bytes with those built by hand. The step cancels itself, which
// ends the run after one try in spite of loop='4' and retries='3'.
TEST_F(StateFile, HasAFixedLayout) {
  script().lampCount = 1;
  Send("<id/>");
  lamp().AddInterface("a", "A", "Socket", Interface::Role::Sibling);
  auto look = std::make_unique<LampDiagnosis>("look", &lamp());
  look->SetCaption("Look");
  lamp().AddDiagnosis(std::move(look));
  script().step = [](LampTest& test) {
    test.SetDescription("Blinks");
    test.SetFlags(
        {.interactive = true, .requiresWindow = true, .fieldtest = true, .runMeNow = true});
    test.SetDisableUITime(7);
    test.SetUnavailable("No bulb");
    test.SetProgress(1, 2);
    test.SetOperationCaption("Warming");
    test.Cancel();
    return true;
  };
  RunBlink("loop='4' recordNum='9' retries='3'");
  EXPECT_EQ(Save(), kWholeState);

  // Loading the bytes and saving again must give the same bytes, so nothing is lost or changed on
  // the way in.
  Restore(kWholeState);
  EXPECT_EQ(Save(), kWholeState);
}

TEST_F(StateFile, ARestoredComponentRunsItsTestsUnderItsNewName) {
  Save();
  Start("persistentFilename='saved'");
  // The name comes from the start command and not from the file: this start gives none, so the
  // stored lamps is not taken over.
  EXPECT_EQ(InstalledComponent::Current()->GetName(), "");
  EXPECT_EQ(InstalledComponent::Current()->devices().size(), 2U);
  EXPECT_EQ(RunBlink("flashes='5'").GetAttribute("currentState"), "passed");
  // The test's pointer to its device must lead to the restored lamp, the one the component now
  // owns.
  EXPECT_EQ(blink().device(), &lamp());
  EXPECT_EQ(blink().flashes.value(), 5);
}

TEST_F(StateFile, ADamagedGraphGivesANewComponent) {
  // Takes object numbers 1 and 2, so an object created after it in the same file has to be number
  // 3.
  const std::string lampWithTest = storedLamp(1, "lamp0", {storedTest(2, earlier(1))});
  const std::pair<const char*, std::string> cases[] = {
      {"no root", kNull},
      {"a device as the root", storedLamp(0, "lamp0")},
      {"an unknown class", storedComponent({storedLamp(1, "lamp0"), created(2, "Torch")})},
      {"a null device", storedComponent({storedLamp(1, "lamp0"), kNull})},
      {"one device twice", storedComponent({storedLamp(1, "lamp0"), earlier(1)})},
      {"one name twice", storedComponent({lampWithTest, storedLamp(3, "lamp0")})},
      {"the component as a device", storedComponent({lampWithTest, earlier(0)})},
      {"a null test", storedComponent({storedLamp(1, "lamp0", {kNull})})},
      {"a null diagnosis", storedComponent({storedLamp(1, "lamp0", {}, {kNull})})},
      {"a shared test", storedComponent({lampWithTest, storedLamp(3, "lamp1", {earlier(2)})})},
      {"a diagnosis as a test",
       storedComponent({storedLamp(1, "lamp0", {storedDiagnosis(2, kNull)})})},
      {"a test as its own device",
       storedComponent({storedLamp(1, "lamp0", {storedTest(2, earlier(2))})})},
      {"a test of another device",
       storedComponent({lampWithTest, storedLamp(3, "lamp1", {storedTest(4, earlier(1))})})},
      {"a diagnosis of another device",
       storedComponent(
           {lampWithTest, storedLamp(3, "lamp1", {}, {storedDiagnosis(4, earlier(1))})})},
      {"a device that nobody owns",
       storedComponent({storedLamp(1, "lamp0", {storedTest(2, storedLamp(3, "lamp1"))})})},
  };
  // One bad entry rejects the whole file: even where a sound lamp0 comes before the fault, the
  // count is 0 and not 1.
  for (const auto& [damage, bytes] : cases) EXPECT_EQ(Restore(bytes), 0U) << damage;

  // A test without a device is no damage. The lamp comes back, and running the test reports a
  // failure instead of following the null pointer.
  EXPECT_EQ(Restore(storedComponent({storedLamp(1, "lamp0", {storedTest(2, kNull)})})), 1U);
  EXPECT_THAT(brief(RunBlink()), HasSubstr("=failed {error caption=Device not found"));
}

TEST_F(StateFile, CutAtAnyByteGivesANewComponent) {
  // Stops one byte short of the full state, which would load. Size 0 covers the empty file.
  for (size_t size = 0; size < kWholeState.size(); ++size) {
    EXPECT_EQ(Restore(kWholeState.substr(0, size)), 0U) << size;
  }
}

TEST_F(StateFile, OneLargerThanAnyStateOrUnreadableIsTakenForADamagedOne) {
  // The devices that came back, then what the front end sees.
  const auto startedFrom = [this](const std::string& path) {
    Start("persistentFilename='" + path + "' component='lamps'");
    // Has to be read before <id/> is sent, because that command discovers lamps and would hide
    // that none were restored.
    const size_t restored = InstalledComponent::Current()->devices().size();
    std::string seen = std::to_string(restored) + " " + brief(Send("<id/>"));
    for (const std::string& event : events) seen += "; " + event;
    return seen;
  };
  // Nine bytes break off within the state. What a front end sees after this start is the yardstick
  // for the two cases below, events included.
  writeFile("damaged", kWholeState.substr(0, 9));
  const std::string damaged = startedFrom("damaged");
  EXPECT_THAT(damaged, StartsWith("0 idResult {device name=lamp0 "));

  // The file begins with a valid state and is one byte over the limit, so its size is the reason
  // for refusing it. The 64-bit one keeps the sum from overflowing.
  writeFileOfSize("large", kWholeState, iptstream::kMaxFileBytes + uint64_t{1});
  EXPECT_EQ(startedFrom("large"), damaged);
  EXPECT_EQ(startedFrom(unseekablePath()), damaged);
}

TEST_F(StateFile, WithAnyByteChangedStillGivesAComponentThatAnswers) {
  for (size_t at = 0; at < kWholeState.size(); ++at) {
    // The first two masks flip a single low bit, which makes small changes to counts and object
    // numbers; 0xFF inverts the whole byte.
    for (const int bits : {0x01, 0x02, 0xFF}) {
      std::string bytes = kWholeState;
      bytes[at] = static_cast<char>(bytes[at] ^ bits);
      // A rejected file is a good outcome, covered by the tests above. Some changes, such as
      // another letter in a caption, still give a readable state, and then a run must end in a
      // testResult, whether passed or failed.
      if (Restore(bytes) == 0) continue;
      EXPECT_TRUE(RunBlink().HasName("testResult")) << at;
    }
  }
}

}  // namespace
}  // namespace comprobe::test
