#include <ctime>

#include "hardware/health/availability.h"
#include "hardware/health/logentries.h"
#include "tests/hardware/health/values.h"
#include "tests/hardware/health/windows/fixture.h"

namespace comprobe::test {
namespace {

using sim::Bytes;
using testing::AnyOf;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

constexpr uint8_t kInfo = 2;
constexpr uint8_t kRepaired = 6;
constexpr uint8_t kCaution = 9;
constexpr uint8_t kFailed = 15;

Bytes timeNow() {
  const std::time_t now = std::time(nullptr);
  const std::tm& t = *std::localtime(&now);
  Bytes stamp;
  for (const int field :
       {19 + t.tm_year / 100, t.tm_year % 100, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min}) {
    stamp.push_back(static_cast<uint8_t>(field));
  }
  return stamp;
}

class Log : public HealthTest {
 protected:
  uint32_t AddMemoryError(uint8_t severity, uint8_t slot, uint8_t module) {
    return log.Add({.classNumber = 3, .code = 1, .severity = severity, .body = {slot, module}});
  }

  Texts Record(uint32_t index) { return textsOf(*facade.GetRecord(index)->GetData()); }

  // The 32-bit field at `offset` of each request that the driver received.
  std::vector<uint32_t> SentWords(size_t offset) const {
    std::vector<uint32_t> words;
    for (const auto& call : driver.calls) words.push_back(sim::get<uint32_t>(call.input, offset));
    return words;
  }

  // The minute may turn while a test runs.
  auto IsNow() const { return AnyOf(start_, timeNow()); }

  sim::EventLog& log = machine().eventLog;

 private:
  const Bytes start_ = timeNow();
};

TEST_F(Log, IsReadFromIdToIdAndDecoded) {
  log.nextId = 41;
  AddMemoryError(kCaution, 2, 3);
  log.nextId = 50;
  log.Add({.classNumber = 3, .code = 999});
  log.Add({.classNumber = 300, .code = 1});

  facade.ReadLog();
  EXPECT_THAT(SentWords(12), ElementsAre(0, 42, 51, 52));
  ASSERT_EQ(facade.GetRecordCount(), 3U);
  EXPECT_EQ(facade.GetRecord(0)->GetId(), 41);
  EXPECT_EQ(Record(0), (Texts{{"Severity", "Caution"},
                              {"Count", "1"},
                              {"InitialUpdate", "1/23/2013 14:05\n"},
                              {"LastUpdate", "1/23/2013 14:05\n"},
                              {"Slot", "2"},
                              {"Module", "3"},
                              {"Serial Number", ""}}));
  EXPECT_THAT(Record(1), IsSupersetOf(Texts{{"Class", "3"}, {"Code", "999"}}));
  EXPECT_THAT(Record(2), IsSupersetOf(Texts{{"Class", "300"}, {"Code", "1"}}));
  EXPECT_EQ(facade.GetRecord(3), nullptr);
}

TEST_F(Log, ReadingEndsWithTheBudgetEvenWhenTheLogDoesNot) {
  log.endless = true;
  facade.ReadLog();
  EXPECT_EQ(facade.GetRecordCount(), 31500U / 28);

  for (int i = 0; i < 400; ++i) log.Add({.body = Bytes(72)});
  facade.ReadLog();
  EXPECT_EQ(facade.GetRecordCount(), 315U);
}

TEST_F(Log, RecordsSurviveAMissingDriverButNotAFailingOne) {
  AddMemoryError(kCaution, 2, 3);
  facade.ReadLog();
  driver.present = false;
  facade.ReadLog();
  EXPECT_EQ(facade.GetRecordCount(), 1U);

  driver.present = driver.failing = true;
  facade.ReadLog();
  EXPECT_EQ(facade.GetRecordCount(), 0U);
}

TEST_F(Log, AnAddedEntryIsZeroButForItsFields) {
  dvmAddDiagsEntry(11, "COM1", 1);
  const Bytes sent = sim::getBytes(driver.calls.back().input, 32, 256);
  const Bytes stamp = sim::getBytes(sent, 12, 6);
  EXPECT_THAT(stamp, IsNow());

  Bytes expected{34, 0, 0, 0, 0, 0, 0, kFailed, 15, 0, 11, 0};
  expected.resize(256);
  sim::putBytes(expected, 12, stamp);
  sim::putBytes(expected, 18, stamp);
  sim::putBytes(expected, 24, Bytes{1, 0, 0, 0, 'C', 'O', 'M', '1'});
  EXPECT_EQ(sent, expected);
}

TEST_F(Log, AddedEntriesReadBackWithLongTextsCut) {
  dvmAddMaintenanceNote(std::string(193, 'a'));
  dvmAddDiagsEntry(11, std::string(194, 'b'), 0);
  EXPECT_EQ(sim::get<uint16_t>(log.entries.at(1), 0), 223);
  EXPECT_EQ(sim::get<uint16_t>(log.entries.at(2), 0), 222);

  facade.ReadLog();
  EXPECT_EQ(facade.GetRecord(0)->GetRecordType()->GetBody()->GetName(), "Note");
  EXPECT_THAT(Record(0),
              IsSupersetOf(Texts{{"Severity", "Info"}, {"Text", std::string(193, 'a')}}));
  EXPECT_THAT(Record(1),
              IsSupersetOf(Texts{{"Severity", "Info"}, {"Text", std::string(192, 'b')}}));
}

TEST_F(Log, FailuresToWriteAreOnlyTraced) {
  ASSERT_TRUE(dvmIsHealthDriverAvailable());
  const auto writeTwice = [] {
    dvmAddMaintenanceNote("note");
    dvmSendQuillFunction2();
  };
  driver.failing = true;
  EXPECT_EQ(TraceOf(writeTwice), "ioctl failed\nioctl failed\n");
  EXPECT_EQ(sim::getBytes(driver.calls.back().input, 0, 13),
            (Bytes{0x03, 0xE8, 0, 0, 0, 0, 0, 0, 63, 0, 0, 0, 0}));

  driver.present = false;
  EXPECT_EQ(TraceOf(writeTwice), "couldn't open /dev/evlog\ncouldn't open /dev/evlog\n");
}

TEST_F(Log, SeverityIsSetByPositionExceptOnInfoEntries) {
  log.nextId = 7;
  AddMemoryError(kInfo, 0, 0);
  AddMemoryError(kFailed, 0, 0);
  const Bytes info = log.entries.at(7);
  for (const int position : {0, 1, 2}) dvmSetEntrySeverity(position, QuillSeverity::Repaired);

  EXPECT_EQ(log.entries.at(7), info);
  EXPECT_EQ(log.entries.at(8)[7], kRepaired);
  EXPECT_THAT(sim::getBytes(log.entries.at(8), 18, 6), IsNow());
}

TEST_F(Log, SeverityStaysWhenTheFirstIdCannotBeRead) {
  driver.Answer(sim::EventLog::kCode, [](auto input, auto output) {
    const bool isFirst = sim::get<uint32_t>(input, 12) == 0;
    return isFirst ? sim::kBadRequest : sim::replyWith(output, input);
  });
  dvmSetEntrySeverity(1, QuillSeverity::Repaired);
  EXPECT_EQ(driver.calls.size(), 1U);
}

TEST_F(Log, CountIsRaisedByIdAndStampsOnlyTheLastUpdate) {
  log.nextId = 7;
  AddMemoryError(kCaution, 2, 3);
  sim::put<uint32_t>(log.entries.at(7), 24, 255);
  dvmIncrementEntryCount(7);
  dvmIncrementEntryCount(8);

  facade.ReadLog();
  EXPECT_THAT(Record(0),
              IsSupersetOf(Texts{{"Count", "256"}, {"InitialUpdate", "1/23/2013 14:05\n"}}));
  EXPECT_THAT(sim::getBytes(log.entries.at(7), 18, 6), IsNow());
}

TEST_F(Log, AnIdInAGapDoesNotStandForTheEntryAboveIt) {
  AddMemoryError(kCaution, 2, 3);
  log.nextId = 5;
  AddMemoryError(kFailed, 4, 4);
  dvmSetEntrySeverity(1, QuillSeverity::Repaired);
  dvmIncrementEntryCount(3);

  constexpr uint32_t kRead = 0xE801;
  EXPECT_THAT(SentWords(0), ElementsAre(kRead, kRead, kRead));
}

TEST_F(Log, TheFirstOpenMemoryErrorThatNamesAModuleIsFound) {
  AddMemoryError(kRepaired, 1, 1);
  AddMemoryError(kFailed, 5, 0);
  log.Add({.classNumber = 3, .code = 2, .severity = kFailed, .body = {1, 1}});
  log.Add({.classNumber = 4, .code = 1, .severity = kFailed, .body = {1, 1}});
  CorrectedMemoryError error;
  EXPECT_FALSE(dvmFindCorrectedMemoryError(error));
  EXPECT_THAT(error, FieldsAre(5, 0, true));

  AddMemoryError(kCaution, 2, 3);
  AddMemoryError(kFailed, 4, 4);
  EXPECT_TRUE(dvmFindCorrectedMemoryError(error));
  EXPECT_THAT(error, FieldsAre(2, 3, true));
}

TEST_F(Log, IsNeitherAddedToNorSearchedWhileTheDriverIsSwitchedOff) {
  SwitchDriverOff();
  dvmAddMaintenanceNote("note");
  CorrectedMemoryError error{.driverAvailable = true};
  EXPECT_FALSE(dvmFindCorrectedMemoryError(error));
  EXPECT_FALSE(error.driverAvailable);
  EXPECT_THAT(driver.opens, IsEmpty());
}

}  // namespace
}  // namespace comprobe::test
