// What needs no driver, and what can be seen only through a device of the test's own.

#include <gmock/gmock.h>

#include <functional>
#include <variant>
#include <vector>

#include "common/debug/debuglog.h"
#include "common/repository/datarepository.h"
#include "hardware/health/facadeimpl.h"
#include "hardware/health/indicators.h"
#include "hardware/health/logentries.h"
#include "hardware/health/memorystatus.h"
#include "hardware/health/modes.h"
#include "hardware/health/spd.h"
#include "hardware/health/summaries.h"
#include "tests/hardware/health/values.h"
#include "tests/support/platform.h"

namespace comprobe::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsSupersetOf;

using Answer = std::function<bool(HealthDriverRequest)>;

// The request, if it is of that kind; else null.
template <typename Request>
Request* requestAs(HealthDriverRequest request) {
  // The variant holds a reference, so the pointer leads to the caller's own request. It stays
  // valid after this copy of the variant is gone, and what an answer writes through it reaches the
  // caller.
  const auto* reference = std::get_if<std::reference_wrapper<Request>>(&request);
  return reference != nullptr ? &reference->get() : nullptr;
}

// Passes each request to the facade's `answer`. It keeps a reference, so an answer assigned later
// counts for open devices too, and the device must not outlive the facade. The actual size is left
// unset.
class ScriptedDevice : public OsDevice {
 public:
  explicit ScriptedDevice(const Answer& answer) : answer_(answer) {}
  bool submit(HealthDriverRequest request, uint32_t* /*actualSize*/) override {
    return answer_(request);
  }

 private:
  const Answer& answer_;
};

// The process-wide facade while it lives.
class ScriptedFacade : public HealthDriverFacadeImpl {
 public:
  ScriptedFacade() { Publish(this); }
  ~ScriptedFacade() override {
    // Clears the entry even when another facade has been published since; a test with several
    // facades must publish the survivor again.
    Publish(nullptr);
    // `hints` has one item for each device opened, so this demands that every one was closed
    // again.
    EXPECT_EQ(closed_, hints.size());
  }

  bool IsNewDriver() override { return true; }
  std::unique_ptr<OsDevice> OpenDevice(DeviceHint hint) override {
    hints.push_back(static_cast<int>(hint));
    return std::make_unique<ScriptedDevice>(answer);
  }
  void CloseDevice(std::unique_ptr<OsDevice> /*device*/) override { ++closed_; }

  // Until a test sets its own, each request fails.
  Answer answer = [](HealthDriverRequest) { return false; };
  std::vector<int> hints;

 private:
  static void Publish(HealthDriverFacade* facade) {
    DataRepository::Instance()->Set("healthDriverFacade", facade);
  }

  size_t closed_ = 0;
};

// Makes every value in the reply out of ones: a byte reads as 1, a word as 0x0101, or 257. The
// request is not checked, so this suits only operations that send a `CommandRequest`.
bool answerOnes(HealthDriverRequest request) {
  std::ranges::fill(requestAs<CommandRequest>(request)->reply, 1);
  return true;
}

TEST(Facade, IsMadeOnceAndKeptInTheRepository) {
  HealthDriverFacade* facade = getHealthDriverFacade();
  ASSERT_NE(facade, nullptr);
  EXPECT_EQ(getHealthDriverFacade(), facade);
  EXPECT_EQ(DataRepository::Instance()->Get("healthDriverFacade"), facade);
}

TEST(Facade, WithoutARepositoryThereIsNoneAndOperationsFail) {
  DataRepository::SetProvider([]() -> DataRepository* { return nullptr; });
  setDebugEnabled(true);
  EXPECT_EQ(getHealthDriverFacade(), nullptr);
  // The note is lost without a message: the debugger output checked below has only the line of
  // `dvmGetResMemStatus`.
  dvmAddMaintenanceNote("lost");
  ResMemStatus status{};
  EXPECT_FALSE(dvmGetResMemStatus(&status));
  EXPECT_EQ(debuggerOutput(), "Unable to open driver...dvmGetResMemStatus\n");
  EXPECT_TRUE(XmlObject(dvmGetResilientMemoryXml()).children().empty());
}

TEST(Facade, BuildsItsCatalogueOnFirstNeedAndOnlyOnce) {
  ScriptedFacade facade;
  EXPECT_EQ(facade.GetTypeCount(), 47U);
  EXPECT_EQ(facade.GetTypes().Next()->GetName(), "Byte");
  // Neither the types nor a lookup of a class triggers the build, so the class is still unknown.
  // Asking for the count builds the catalogue.
  EXPECT_EQ(facade.GetClass(3), nullptr);

  EXPECT_EQ(facade.GetClassCount(), 24U);
  const QuillClass* memory = facade.GetClass(3);
  ASSERT_NE(memory, nullptr);
  // Number 0 is the default class, which is not among the 24.
  EXPECT_EQ(facade.GetClass(0), nullptr);
  EXPECT_EQ(namesOf(facade.GetClasses()).size(), 24U);
  EXPECT_EQ(facade.GetClass(3), memory);
}

// The fifth class throws, after four have been added. `GetClass` does not build, so its null for
// class 2 shows that those four were dropped. `added` goes on from 5, so the second build passes.
TEST(Facade, ABuildThatFailsLeavesNothingAndIsTriedAgain) {
  struct ShortOfMemoryOnce : ScriptedFacade {
    void AddClass(std::unique_ptr<QuillClass> quillClass) override {
      if (++added == 5) throw std::bad_alloc();
      ScriptedFacade::AddClass(std::move(quillClass));
    }
    int added = 0;
  } facade;
  EXPECT_THROW(facade.GetClassCount(), std::bad_alloc);
  EXPECT_EQ(facade.GetClass(2), nullptr);
  EXPECT_EQ(facade.GetClassCount(), 24U);
}

// `theQuillTypeLibrary` gives the library of the facade made last. The death of an older facade
// leaves it alone, but that of the third, which is the current one, sets it to null while `second`
// still lives. `second` must then decode with the types it owns.
TEST(Facade, OutlivesAnotherWithItsOwnTypes) {
  auto first = std::make_unique<ScriptedFacade>();
  first->answer = answerOnes;
  ASSERT_NE(first->GetFanSlot(0), nullptr);
  ScriptedFacade second;
  const QuillTypeLibrary* library = theQuillTypeLibrary();
  first.reset();
  EXPECT_EQ(theQuillTypeLibrary(), library);

  { const ScriptedFacade third; }
  EXPECT_EQ(theQuillTypeLibrary(), nullptr);
  // The facades that died have each published null, so `second` is put back by hand.
  DataRepository::Instance()->Set("healthDriverFacade", &second);
  second.answer = answerOnes;
  EXPECT_EQ(textsOf(*second.GetFanSlot(0))["Speed"], "Normal");
}

TEST(Facade, CreatesEmptyRecordsOfKnownTypesOnly) {
  ScriptedFacade facade;
  const auto note = facade.CreateRecord(33, 2);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->GetId(), 0);
  EXPECT_THAT(textsOf(*note->GetData()), IsSupersetOf(Texts{{"Text", ""}, {"Count", "0"}}));
  EXPECT_EQ(facade.CreateRecord(33, 9), nullptr);
  // The default record type serves for decoding only; no record can be created from it.
  EXPECT_EQ(facade.CreateRecord(0, 0), nullptr);
}

// An entry starts 12 bytes into a request, so here the class and code are at 8, the body at 28 and
// the end at 256. The text gets 256 less 28, or 228 bytes, however long the input is; cut to 30
// bytes, it gets two. With no bytes at all, the default record type is used.
TEST(Facade, TextEndsWithTheEntryWhateverBytesAreGiven) {
  ScriptedFacade facade;
  std::vector<uint8_t> bytes(400, 'x');
  ByteView(std::array<uint8_t, 4>{33, 0, 2, 0}).CopyTo(std::span(bytes).subspan(8));
  EXPECT_EQ(textsOf(*facade.decodeEntry(bytes)->GetData())["Text"], std::string(228, 'x'));
  EXPECT_EQ(textsOf(*facade.decodeEntry(ByteView(bytes).Clip(0, 30))->GetData())["Text"], "xx");
  EXPECT_EQ(facade.decodeEntry({})->GetRecordType()->GetBody()->GetName(), "Unknown");
}

// Entries of 100 bytes are read until the 250 are covered, which takes three. Each index is the
// last id plus one, and the ids are chosen to pass 0x7FFFFFFF, where a signed index would
// overflow.
TEST(Facade, ReadsAsMuchOfTheLogAsTheDriverSaysThereIs) {
  ScriptedFacade facade;
  std::vector<uint32_t> asked;
  facade.answer = [&](HealthDriverRequest any) {
    QuillRequest& request = *requestAs<QuillRequest>(any);
    if (request.function == QuillFunction::LogSize) {
      request.entry.length = 250;
    } else {
      asked.push_back(uint32_t{request.index});
      request.entry = {.length = 100, .id = request.index == 0 ? 0x7FFF'FFFF : request.index};
    }
    return true;
  };
  facade.ReadLog();
  EXPECT_THAT(asked, ElementsAre(0, 0x8000'0000, 0x8000'0001));
  EXPECT_EQ(facade.GetRecordCount(), 3U);
}

TEST(Facade, AccessCommandsCarryTheirSelectors) {
  ScriptedFacade facade;
  std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> sent;
  facade.answer = [&](HealthDriverRequest any) {
    const CommandRequest& request = *requestAs<CommandRequest>(any);
    sent.emplace_back(request.index, request.selector, request.accessValue);
    return true;
  };
  SpdAddress address{1, 2, 3, 4};
  uint8_t status = 0;
  dvmSpdWrite(address);
  dvmSpdRead(address);
  dvmGetHealthLEDStatus(true, status);
  dvmGetHealthLEDStatus(false, status);
  // The address 1, 2, 3, 4 is packed in pairs: the selector is 2 in the high half and 1 in the low
  // one, the index 3 and 4. The access value tells a write, 1, from a read, 0. For the LEDs, the
  // flag picks selector 4 or 8.
  EXPECT_THAT(sent, ElementsAre(FieldsAre(0x30004, 0x20001, 1), FieldsAre(0x30004, 0x20001, 0),
                                FieldsAre(6, 4, 40), FieldsAre(6, 8, 40)));
}

// The device takes only operation 1, so the first call fails. It has still opened a device, with
// the same hint as the second.
TEST(Facade, ReservedRequestsSucceedOnADeviceThatTakesThem) {
  ScriptedFacade facade;
  facade.answer = [](auto request) { return requestAs<ReservedRequest>(request)->operation == 1; };
  EXPECT_FALSE(dvmSendReservedRequest0());
  EXPECT_TRUE(dvmSendReservedRequest1(0));
  EXPECT_THAT(facade.hints, ElementsAre(3, 3));
}

TEST(HealthFlag, KeepsTheLowByte) {
  // The flag belongs to the process, so this holds only if nothing has set it before.
  EXPECT_EQ(dvmGetHealthFlag(), 0);
  EXPECT_EQ(dvmSetHealthFlag(0x1234), 0x34);
  EXPECT_EQ(dvmGetHealthFlag(), 0x34);
}

// The first character is lowered, and a letter after blanks is raised as the blanks go. A blank in
// first place is kept and starts no word, so the "a" after it stays small. Bytes beyond ASCII pass
// unchanged.
TEST(Summaries, NamesAreCaptionsInCamelCase) {
  for (const auto& [caption, name] : Texts{{"", ""},
                                           {"ASR Info", "aSRInfo"},
                                           {"Last Reboot by ASR Event?", "lastRebootByASREvent?"},
                                           {" a \t\r\nb 1c ", " aB1c"},
                                           {"\xC4 \xE4", "\xC4\xE4"}}) {
    EXPECT_EQ(ToCamelCase(caption), name);
  }
}

TEST(Summaries, AnyStructureValueBecomesProperties) {
  ScriptedFacade facade;
  facade.answer = answerOnes;
  XmlObject element = XmlObject::Named("fan");
  AddStructDataProperties(*facade.GetFanSlot(0), element);
  // One property for each field of the fan slot. Its name is the caption in camel case, and the
  // caption itself is kept as an attribute. A reply of ones gives the named value "Normal" and the
  // plain word 257.
  EXPECT_EQ(element.children().size(), 5U);
  EXPECT_EQ(element.GetPropertyValue("speed"), "Normal");
  EXPECT_EQ(element.GetValue("property[@name='deviceState']/@caption"), "Device State");
  EXPECT_EQ(element.GetPropertyValue("deviceState"), "257");
}

}  // namespace
}  // namespace comprobe::test
