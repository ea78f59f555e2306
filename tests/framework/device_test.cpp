// Devices, what they own, and their diagnoses.

#include <gmock/gmock.h>

#include <stdexcept>

#include "framework/searchdevice.h"
#include "tests/framework/lampfixture.h"
#include "tests/support/files.h"
#include "tests/support/platform.h"

namespace comprobe::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

using Devices = LampFixture;

// Names are made against the two lamps that the fixture's first command has already inserted.
// Trailing digits are dropped and the lowest free number is appended: port12 gives port0, while
// lamp gives lamp2 because lamp0 and lamp1 are taken. A name made of digits alone keeps them, so 7
// becomes 70. These temporaries are not inserted and so take no number from one another.
TEST_F(Devices, TakeTheLowestFreeNumberAndAreListedInNaturalOrder) {
  EXPECT_EQ(Lamp("port12").name(), "port0");
  EXPECT_EQ(Lamp("lamp").name(), "lamp2");
  EXPECT_EQ(Lamp("7").name(), "70");
  EXPECT_EQ(Lamp("lamp0", /*makeUnique=*/false).name(), "lamp0");

  // Eleven lamps are enough to reach two digits, where plain string order would put lamp10 before
  // lamp2.
  script().lampCount = 11;
  const XmlObject result = Send("<id/>");
  ASSERT_EQ(result.children().size(), 11U);
  EXPECT_EQ(result.children()[2].GetAttribute("name"), "lamp2");
  EXPECT_EQ(result.children()[10].GetAttribute("name"), "lamp10");

  // A refused insertion returns the position of the device that already has the name, and leaves
  // the caller's pointer full although it was passed with std::move.
  std::unique_ptr<Device> namesake = std::make_unique<SearchDevice>("lamp0");
  const auto [position, inserted] =
      InstalledComponent::Current()->devices().Insert(std::move(namesake));
  EXPECT_FALSE(inserted);
  EXPECT_EQ(position->get(), &lamp());
  EXPECT_NE(namesake, nullptr) << "the caller keeps it";

  // With no component installed there is no list to number against, so the digits are dropped and
  // nothing replaces them.
  Uninitialize(nullptr);
  EXPECT_EQ(Lamp("port12").name(), "port");
}

TEST_F(Devices, DescribeThemselvesWithTestsPropertiesAndInterfaces) {
  lamp().SetDescription("Hall");
  lamp().AddProperty({"watts", "Power", "40"});
  lamp().AddInterface("a", "A", "Socket", Interface::Role::Parent);
  lamp().AddInterface("b", "B", "", Interface::Role::Sibling);
  // A role outside the named ones leaves the role attribute out, as the last interface in the
  // expected text shows.
  lamp().AddInterface("c", "C", "", Interface::Role{3});
  lamp().AddDiagnosis(std::make_unique<LampDiagnosis>("look", &lamp()));
  // The test blink is present because ToXml calls Lamp::Describe, which adds it. Tests come first,
  // then properties, then interfaces, each group in the order of adding.
  EXPECT_EQ(
      brief(XmlObject(lamp().ToXml(/*catalog=*/false))),
      "device name=lamp0 class=lamp caption=Lamp description=Hall diagnosable=1 "
      "{test name=blink caption=Blink description= interactive=1 requiresMedia=0 "
      "requiresEquipment=0 quick=0 complete=0 requiresWindow=0 localOnly=0 singleThread=0 "
      "destructive=0 romTest=0 fieldtest=0 "
      "{parameter name=retries caption=Retries description=Number of retries if test fails "
      "type=int min=0 max=5 defaultValue=1} "
      "{parameter name=flashes caption=Flashes description=How many type=int defaultValue=3 min=1 "
      "max=9}} "
      "{property name=watts caption=Power value=40} "
      "{interface name=a caption=A description=Socket role=parent} "
      "{interface name=b caption=B description= role=sibling} "
      "{interface name=c caption=C description=}");
  EXPECT_THAT(events.back(), EndsWith("caption=Device Discovered description=Lamp - Hall"));

  // Without a caption the event falls back on the device's name, and the description amp, which
  // lamp0 already contains, is not appended.
  lamp().SetCaption("");
  lamp().SetDescription("amp");
  lamp().ToXml(/*catalog=*/false);
  EXPECT_THAT(events.back(), EndsWith("description=lamp0"));
}

// A test can be described without a device. The description of blink above, where nothing optional
// is set, ends its attributes at fieldtest; here three more follow it.
TEST(TestDescription, HasTheOptionalAttributesOnlyWhenSet) {
  LampTest test("rom", nullptr);
  test.SetFlags({.requiresWindow = true, .fieldtest = true, .runMeNow = true, .romTest = true});
  test.SetDisableUITime(5);
  test.SetUnavailable("No bulb");
  EXPECT_THAT(
      brief(XmlObject(test.Describe())),
      EndsWith("quick=0 complete=0 requiresWindow=1 localOnly=0 singleThread=0 destructive=0 "
               "romTest=1 fieldtest=1 runMeNow=1 disableUITime=5 unavailable=No bulb"));
}

TEST_F(Devices, AnErrorInADescriptionBecomesItsChildAndEndsTheAccess) {
  UseErrorCatalogue();
  script().lampCount = 1;
  // The operation is recorded before the hook is called, so Describe is still listed below
  // although it throws. EndAccess must follow it, or the device would stay in its access after an
  // error.
  script().hook = [](const std::string& operation) {
    if (operation == "Describe") throw KorError("Dark");
  };
  // The code id-dark is the catalogue's entry for class lamp under the test ID, which shows where
  // an error raised during this command is looked up.
  EXPECT_EQ(brief(Send("<id/>")),
            "idResult {device name=lamp0 class=lamp caption=Lamp description=Device "
            "{error caption=Dark errorCode=id-dark}}");
  EXPECT_THAT(script().operations, ElementsAre("BeginAccess", "Describe", "EndAccess"));
}

TEST_F(Devices, HoldOneTestOrDiagnosisOfEachName) {
  // The lamp already holds a blink from the fixture's first command, so this one takes the place
  // of a test with the same name.
  auto replacement = std::make_unique<LampTest>("blink", &lamp());
  LampTest* test = replacement.get();
  lamp().AddTest(std::move(replacement));
  lamp().AddTest(nullptr);
  lamp().AddTest(std::unique_ptr<LampTest>(test));  // A second owner would free it twice.
  EXPECT_EQ(lamp().FindTest("blink"), test);
  EXPECT_EQ(lamp().FindTest("Blink"), nullptr);

  // Another object named look is added first and then replaced by this one. Adding the held object
  // again must keep it, not delete it as the one being replaced.
  auto* diagnosis = new LampDiagnosis("look", &lamp());
  lamp().AddDiagnosis(std::make_unique<LampDiagnosis>("look", &lamp()));
  lamp().AddDiagnosis(std::unique_ptr<Diagnosis>(diagnosis));
  lamp().AddDiagnosis(std::unique_ptr<Diagnosis>(diagnosis));
  EXPECT_EQ(lamp().FindDiagnosis("look"), diagnosis);
}

TEST_F(Devices, CopiesShareNothingWithTheirSource) {
  lamp().AddDiagnosis(std::make_unique<LampDiagnosis>("look", &lamp()));
  // The run leaves a state and a loop number in the source, so that the copies have something to
  // carry over.
  RunBlink("loop='4'");
  const auto clone = cloneOf(*InstalledComponent::Current());
  LampComponent assigned;
  // Assign answers null when the source is of another class, and the target itself when it
  // succeeds.
  EXPECT_EQ(assigned.Assign(lamp()), nullptr);
  EXPECT_EQ(assigned.Assign(*InstalledComponent::Current()), &assigned);
  // The source is taken down before the copies are examined, so a pointer that still led into it
  // would no longer find its object.
  Uninitialize(nullptr);

  for (TestComponent* copy : {clone.get(), static_cast<TestComponent*>(&assigned)}) {
    EXPECT_EQ(copy->GetName(), "lamps");
    Device* device = copy->FindDevice("lamp0");
    ASSERT_NE(device, nullptr);
    auto& test = dynamic_cast<LampTest&>(*device->FindTest("blink"));
    // The back pointers of tests and diagnoses must lead to the copied device, not to the one they
    // were copied from.
    EXPECT_EQ(test.device(), device);
    EXPECT_EQ(device->FindDiagnosis("look")->device(), device);
    EXPECT_EQ(test.currentState(), "passed");
    EXPECT_EQ(test.loopNumber(), 4);

    // The parameter list of a copied test has to point to that test's own flashes; if it pointed
    // to the source's, this value would not arrive here.
    XmlObject command("<runTest flashes='7'/>");
    test.Run(command);
    EXPECT_EQ(test.flashes.value(), 7);
  }
}

class Diagnoses : public LampFixture {
 protected:
  // The object is looked up again after its ownership has passed to the lamp. The reference holds
  // until the lamp drops it, for instance when another diagnosis of the same name is added.
  static LampDiagnosis& Add(const std::string& name) {
    lamp().AddDiagnosis(std::make_unique<LampDiagnosis>(name, &lamp()));
    return dynamic_cast<LampDiagnosis&>(*lamp().FindDiagnosis(name));
  }

  // No diagnosis is named in the command, so every one that the lamp holds runs.
  XmlObject Diagnose() { return Send("<runDiagnosis device='lamp0'/>"); }
};

TEST_F(Diagnoses, ReportTheirFindingsInOneResult) {
  UseErrorCatalogue();
  LampDiagnosis& look = Add("look");
  look.SetCaption("Look");
  Add("feel");
  // One function serves both diagnoses and tells them apart by name. Each call moves the clock on
  // by 250 ms, which gives the 500 ms of the whole result.
  script().diagnose = [](LampDiagnosis& diagnosis, XmlObject& result) {
    const Device* other = InstalledComponent::Current()->FindDevice("lamp1");
    if (diagnosis.name() == "look") {
      diagnosis.AddInfo(result, "Dusty");
      diagnosis.AddError(result, "Dark", "at night");
      diagnosis.AddWarning(result, "Old", "ten years");
    } else {
      diagnosis.AddTextFile(result, "heat.txt");
      diagnosis.AddDeviceAction(result, "cool", "Cool it", other, diagnosis.device());
    }
    advanceClock(250);
  };
  EXPECT_EQ(brief(Diagnose()),
            "diagnosisResult device=lamp0 caption=Device Diagnosis for Lamp currentState=failed "
            "testTime=500 ms {info component=lamps device=lamp0 caption=Dusty} "
            "{error caption=Dark errorCode=look-dark 'at night'} {warning caption=Old 'ten years'} "
            "{formattedTextFile filename=heat.txt} "
            "{deviceAction caption=Cool it component=lamps device=lamp1 subDevice=lamp0 {cool}}");
  // The diagnoses run in the order of adding, and progress is sent after each: one of two is 50,
  // two of two is 100. Where no caption was set, as with feel, the name stands in.
  EXPECT_THAT(events, ElementsAre(EndsWith("Diagnosis Started description=Lamp - Look"),
                                  EndsWith("Diagnosis Finished description=Lamp - Look"),
                                  "diagUpdate device=lamp0 percentComplete=50",
                                  EndsWith("Diagnosis Started description=Lamp - feel"),
                                  EndsWith("Diagnosis Finished description=Lamp - feel"),
                                  "diagUpdate device=lamp0 percentComplete=100"));
  EXPECT_TRUE(look.failed());
}

TEST_F(Diagnoses, TheGravestStateIsTheDevices) {
  // Each diagnosis reports its own name as its state, so adding one named failed adds a failed
  // result.
  script().diagnose = [](LampDiagnosis& diagnosis, XmlObject& result) {
    result.SetAttribute("currentState", diagnosis.name());
  };
  EXPECT_EQ(Diagnose().GetAttribute("currentState"), "passed");
  EXPECT_THAT(events, IsEmpty());

  // The diagnoses accumulate over the steps. Passed with a capital is not a known state and counts
  // as failed; unavailable outranks that, and a later failed does not bring it down again.
  const std::pair<const char*, const char*> steps[] = {{"passed", "passed"},
                                                       {"Passed", "failed"},
                                                       {"unavailable", "unavailable"},
                                                       {"failed", "unavailable"}};
  for (const auto& [added, overall] : steps) {
    Add(added);
    EXPECT_EQ(Diagnose().GetAttribute("currentState"), overall) << added;
  }
}

TEST_F(Diagnoses, WhateverOneRaisesBecomesItsError) {
  UseErrorCatalogue();
  Add("look");
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[] { throw KorError("Dark"); }, "errorCode=look-dark}"},
      {[] { throw std::runtime_error("smoke"); }, "errorCode=front-internal 'lamp0, look, smoke'}"},
      {[] { throw 42; }, "errorCode=front-internal 'lamp0, look'}"},
  };
  for (const auto& row : cases) {
    // The state is set to passed before the throw, to show that the exception overrides it. An
    // exception without a catalogue entry of its own becomes the internal error, with device,
    // diagnosis and any message as details.
    script().diagnose = [&](LampDiagnosis&, XmlObject& result) {
      result.SetAttribute("currentState", "passed");
      row.first();
    };
    EXPECT_THAT(brief(Diagnose()), testing::AllOf(HasSubstr("=failed "), EndsWith(row.second)));
  }
}

TEST_F(Diagnoses, RunWithoutAComponentAndFailWithoutADevice) {
  UseErrorCatalogue();
  Uninitialize(nullptr);
  const XmlObject command("<runDiagnosis component='c' device='d'/>");
  // With no device, the result repeats the names from the command and carries the front end's own
  // error code, front-device.
  LampDiagnosis look("look", nullptr);
  EXPECT_EQ(brief(look.Run(command)),
            "diagnosisResult component=c device=d Diagnosis=look currentState=failed "
            "testTime=< 1 ms {error caption=Device not found errorCode=front-device}");

  // No component is installed, so the name stays lamp without a number, and the component
  // attributes below are empty.
  Lamp alone("lamp");
  look.SetDevice(&alone);
  script().diagnose = [](LampDiagnosis& diagnosis, XmlObject& result) {
    diagnosis.AddInfo(result, "Dusty");
    // When no other device is given, the action belongs to the diagnosis's own device and has no
    // subDevice.
    diagnosis.AddDeviceAction(result, "wipe", "Wipe");
  };
  EXPECT_THAT(brief(look.Run(command)),
              EndsWith("{info component= device=lamp caption=Dusty} "
                       "{deviceAction caption=Wipe component= device=lamp {wipe}}"));
}

TEST_F(Diagnoses, ATranslationCannotChangeTheCaptionsFormat) {
  // The translation asks for more arguments than the one the caption supplies, and %n would even
  // write through one. The untranslated text is used instead.
  useLanguage("de", {{"Device Diagnosis for %s", "Diagnose %s %s %n"}});
  EXPECT_EQ(Diagnose().GetAttribute("caption"), "Device Diagnosis for Lamp");
}

}  // namespace
}  // namespace comprobe::test
