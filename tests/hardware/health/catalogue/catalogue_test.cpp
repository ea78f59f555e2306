/*
 * Checks the event catalogue as a whole and by samples. The fixture builds a type library and from
 * it the catalogue; the tests then count classes, record types and properties, and decode requests
 * made by hand into texts by property name. A request is the driver's whole buffer, in which the
 * entry's header and body have fixed offsets. The last test decodes one buffer with every record
 * type, to catch fields that lie outside the entry.
 */
#include "hardware/health/catalogue/catalogue.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "tests/hardware/health/values.h"

namespace comprobe::test {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

using Bytes = std::vector<uint8_t>;

// Offsets in the request. The header's last field, a count of four bytes at 36, ends where the
// body starts, and 268 less 40 leaves 228 bytes for a body.
constexpr size_t kBodyStart = 40;
constexpr size_t kEntryEnd = 268;
// Count, InitialUpdate, LastUpdate and Severity, which each record type lists besides its own
// properties.
constexpr uint32_t kHeaderProperties = 4;

class EventCatalogue : public testing::Test {
 protected:
  // Falls back on the default record type, so a code that is missing shows as the name "Unknown"
  // in a failed comparison and not as a null pointer.
  const QuillRecordType& RecordType(int32_t number, uint32_t code) const {
    for (const auto& quillClass : catalogue_.classes) {
      const QuillRecordType* found = quillClass->GetRecordType(code);
      if (quillClass->GetNumber() == number && found != nullptr) return *found;
    }
    return *catalogue_.defaultRecordType;
  }

  // Must stay ahead of `catalogue_`: members are initialized in the order of declaration, and the
  // catalogue is built from these types.
  const QuillTypeLibrary types_;
  const Catalogue catalogue_ = buildCatalogue(types_);
};

// A code or a name that is used twice replaces its predecessor, and so shows in these counts.
TEST_F(EventCatalogue, HoldsEveryClassRecordTypeAndProperty) {
  std::vector<int32_t> numbers;
  uint32_t recordTypes = 0;
  uint32_t ownProperties = 0;
  for (const auto& quillClass : catalogue_.classes) {
    numbers.push_back(quillClass->GetNumber());
    recordTypes += quillClass->GetRecordTypeCount();
    for (const QuillRecordType* recordType : quillClass->GetRecordTypes()) {
      ownProperties += recordType->GetBody()->GetPropertyCount() - kHeaderProperties;
    }
  }
  EXPECT_THAT(numbers, ElementsAre(2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20,
                                   32, 33, 34, 37, 38, 39));
  EXPECT_EQ(recordTypes, 251u);
  EXPECT_EQ(ownProperties, 553u);
}

TEST_F(EventCatalogue, TheDefaultRecordTypeShowsTheHeadersNumbersInFull) {
  const QuillRecordType& unknown = *catalogue_.defaultRecordType;
  EXPECT_EQ(unknown.GetBody()->GetName(), "Unknown");
  EXPECT_EQ(unknown.GetClass(), catalogue_.defaultClass.get());
  EXPECT_EQ(unknown.GetClass()->GetNumber(), 0);

  // Nineteen zero bytes put the severity at offset 19. Numbers have their low byte first: 0x2C,
  // 0x01 is class 300, and 0x01, 0x02 is code 513.
  Bytes request(19);
  request.insert(request.end(), {15, 0x2C, 0x01, 0x01, 0x02});  // severity, class and code
  // Two times of six bytes: century, year, month, day, hour and minute. So 20, 0, 1, 2, 3, 4 reads
  // as 1/02/2000 3:04.
  request.insert(request.end(), {19, 99, 12, 31, 23, 59, 20, 0, 1, 2, 3, 4});
  // 0x0001002C, which is 65580.
  request.insert(request.end(), {0x2C, 0x00, 0x01, 0x00});
  EXPECT_EQ(decode(*unknown.GetBody(), request), (Texts{{"Severity", "Failed"},
                                                        {"Class", "300"},
                                                        {"Code", "513"},
                                                        {"InitialUpdate", "12/31/1999 23:59\n"},
                                                        {"LastUpdate", "1/02/2000 3:04\n"},
                                                        {"Count", "65580"}}));
}

// The first body shows the layout at work: the chassis takes 4, 7 and 0, then come zone 2, fan
// zone type 3 and temperature 81, and the name stops at the zero before 'x'. In the fifth, four
// bytes of 255 read as -1, since the number is signed.
TEST_F(EventCatalogue, DecodesTheBodiesOfEntries) {
  const struct {
    int32_t number;
    uint32_t code;
    Bytes body;
    const char* name;
    Texts texts;
  } cases[] = {
      {2,
       1,
       {4, 7, 0, 2, 3, 81, 'T', 'o', 'p', 0, 'x'},
       "Overheat",
       {{"struct:894/Chassis Type", "Blade Chassis"},
        {"struct:894/Chassis Id", "7"},
        {"Zone Id", "2"},
        {"Fan Zone Type", "CPU"},
        {"Temp", "81"},
        {"Chassis Name", "Top"}}},
      {3,
       3,
       {0, 1, 2, 3, 4},
       "Uncorrectable Multiple Error",
       {{"struct:1006/Module", "1"}, {"struct:1006/Slot", "2"}, {"struct:1007/Module", "3"}}},
      {3, 7, {0, 1, 2}, "Config Change", {{"Action", "Remove"}, {"Size", "513"}}},
      {11, 1, {0, 0, 0, 0, 2}, "Failure", {{"Error", "2"}, {"Message", "Fan failure"}}},
      {20,
       3,
       {0, 0, 1, 0, 255, 255, 255, 255},
       "NMI/BINIT Plus Raw Data",
       {{"Data Low", "65536"}, {"Data High", "-1"}}},
      {37,
       8,
       {140, 0, 0, 3},
       "ZLT Link Training Error",
       {{"struct:1838/QBT Board", "QBT Lower"}, {"Link Status", "Link Failed To Train"}}},
  };
  for (const auto& [number, code, body, name, texts] : cases) {
    Bytes request(kEntryEnd);
    std::ranges::copy(body, request.begin() + kBodyStart);
    const StructMetaData& type = *RecordType(number, code).GetBody();
    EXPECT_EQ(type.GetName(), name);
    // A superset, because the header's properties are decoded too and some cases leave out fields
    // of the body.
    EXPECT_THAT(decode(type, request), IsSupersetOf(texts)) << name;
  }
}

TEST_F(EventCatalogue, EveryRecordTypeDecodesAnEntryWithoutATerminator) {
  // No byte is zero, so no string finds its end inside the request.
  const Bytes request(kEntryEnd, 0xFF);
  for (const auto& quillClass : catalogue_.classes) {
    for (const QuillRecordType* recordType : quillClass->GetRecordTypes()) {
      for (const auto& [name, text] : decode(*recordType->GetBody(), request)) {
        // That is how a field outside the entry would read.
        EXPECT_TRUE(!text.empty() && text != "0") << recordType->GetBody()->GetName() << name;
      }
    }
  }
  // The text runs from the start of the body to the end of the entry: 268 less 40.
  EXPECT_EQ(decode(*RecordType(33, 2).GetBody(), request).at("Text").size(), 228u);
}

}  // namespace
}  // namespace comprobe::test
