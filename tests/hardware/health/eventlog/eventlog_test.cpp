/*
 * Tests what the catalogue is made of: the library of value types, the structures laid out over
 * them, the builder that collects classes and record types, and the record. Layouts name their
 * types by pointers to members of the library, so the same constant layout can be built against
 * different libraries. The builder works by position: a record type joins the class added last,
 * and a property the record type added last. Taking the results out ends that chain.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "hardware/health/eventlog/builder.h"
#include "hardware/health/eventlog/layout.h"
#include "hardware/health/eventlog/quillrecord.h"
#include "hardware/health/eventlog/typelibrary.h"
#include "tests/hardware/health/values.h"

namespace comprobe::test {
namespace {

using testing::ElementsAre;

TEST(TypeLibrary, ListsItsTypesInAFixedOrder) {
  const QuillTypeLibrary types;
  const auto names = namesOf(enumerateList(types.ownedTypes));
  ASSERT_EQ(names.size(), 47u);
  EXPECT_THAT(std::span(names).first(6), ElementsAre("Byte", "Word", "DoubleWord", "Chassis Type",
                                                     "QBT Board Type", "Severity Type"));
  EXPECT_THAT(std::span(names).last(6), ElementsAre("Error Path ID", "string", "timeStamp",
                                                    "Chassis", "QBT Board", "Memory Single Entry"));

  // Only types with named values count here; the cast gives null for the others. One name more or
  // less in an enumeration changes the sum.
  uint32_t values = 0;
  for (const auto& type : types.ownedTypes) {
    if (const auto* named = dynamic_cast<EnumMetaData*>(type.get())) values += named->GetCount();
  }
  EXPECT_EQ(values, 182u);
  EXPECT_EQ(types.wordType->GetMinimum(), 0);
  EXPECT_EQ(types.wordType->GetMaximum(), 65535);
  // All 32 bits set, which is -1 as a signed number. It cannot serve as the upper bound of a
  // signed comparison.
  EXPECT_EQ(types.doubleWordType->GetMaximum(), -1);
}

// A code has a meaning only within its type: 13 is a network slot in one zone type and a network
// switch in the other. The name is found through the code's index, as codes may have gaps, like
// 255 here.
TEST(TypeLibrary, NamesTheFirmwaresCodes) {
  const QuillTypeLibrary types;
  const struct {
    const EnumMetaData* type;
    int32_t code;
    const char* name;
  } cases[] = {
      {types.statusType, 1, "ParseError"},  {types.statusType, 2, "Power Fault"},
      {types.zoneType, 13, "Network Slot"}, {types.bladeZoneType, 13, "Network switch"},
      {types.powerFault, 8, "1.8V QBT1"},   {types.powerFault, 12, "ParseError"},
      {types.yesNoType, 0, "No"},           {types.powerSupplyErrorType, 255, "No Error"},
  };
  for (const auto& [type, code, name] : cases) {
    EXPECT_EQ(type->GetValueName(type->GetIndex(code)), name) << type->GetName() << " " << code;
  }
}

// Four fields overlap at offset 0, so that only their types can make them read differently. The
// structure starts at 1.
constexpr StructLayout kSample = {"Sample",
                                  {
                                      {"Byte", &Types::byteType, 0},
                                      {"Word", &Types::wordType, 0},
                                      {"Long", &Types::doubleWordType, 0},
                                      {"Answer", &Types::yesNoType, 0},
                                      {"At", &Types::chassisStruct, 1},
                                  }};

TEST(TypeLibrary, APropertysTypeDecidesItsWidth) {
  const QuillTypeLibrary types;
  const uint8_t bytes[] = {1, 2, 3, 4, 5};
  // The low byte comes first: the word is 0x0201, or 513, and the long is 0x04030201, or 67305985.
  // The structure takes the bytes 2, 3 and 4 as type, id and port; the 5 is not read.
  EXPECT_EQ(decode(*buildStruct(kSample, types), bytes),
            (Texts{{"Byte", "1"},
                   {"Word", "513"},
                   {"Long", "67305985"},
                   {"Answer", "Yes"},
                   {"At/Chassis Type", "External storage"},
                   {"At/Chassis Id", "3"},
                   {"At/Chassis Port", "4"}}));
}

// The same layout gives the same object on a second call. It points to the types of its own
// library, so it must not be used once that library is gone. The count of 47 shows that such
// structures are kept apart from `ownedTypes`.
TEST(TypeLibrary, ASharedStructureBelongsToTheLibraryThatBuiltIt) {
  const QuillTypeLibrary first;
  const QuillTypeLibrary second;
  EXPECT_EQ(&first.SharedStruct(kSample), &first.SharedStruct(kSample));
  EXPECT_EQ(second.SharedStruct(kSample).GetProperty("Byte")->GetType(), second.byteType);
  EXPECT_EQ(first.ownedTypes.size(), 47u);
}

// Code 5 is added twice and "five" takes the place of "replaced". Record types come out by code,
// as 1, 3, 5, but classes stay in the order they were added, with number 9 before 4.
TEST(Builder, AClassKeepsTheLastRecordTypeOfEachCodeInCodeOrder) {
  const QuillTypeLibrary types;
  const auto classes = MetaDataBuilder(types)
                           .AddClass(CreateQuillClass("Full", 9))
                           .AddRecordType(CreateQuillRecordType("replaced", 5))
                           .AddRecordType(CreateQuillRecordType("one", 1))
                           .AddRecordType(CreateQuillRecordType("five", 5))
                           .AddRecordType(CreateQuillRecordType("three", 3))
                           .AddClass(CreateQuillClass("Empty", 4))
                           .TakeClasses();
  ASSERT_THAT(namesOf(enumerateList(classes)), ElementsAre("Full", "Empty"));

  const QuillClass& full = *classes.front();
  EXPECT_EQ(full.GetRecordType(2), nullptr);
  EXPECT_EQ(full.GetRecordTypeCount(), 3u);
  std::vector<std::string> names;
  for (const QuillRecordType* recordType : full.GetRecordTypes()) {
    EXPECT_EQ(recordType->GetClass(), &full);
    names.push_back(recordType->GetBody()->GetName());
  }
  EXPECT_THAT(names, ElementsAre("one", "three", "five"));
}

TEST(Builder, EveryRecordTypeListsTheHeaderAndOutlivesItsSiblings) {
  const QuillTypeLibrary types;
  MetaDataBuilder builder(types);
  // "Classless" comes before any class, so it belongs to none, and "Slot" goes to it. The classes
  // returned at the end are dropped with this statement, which deletes "Sibling" while "Classless"
  // must stay usable.
  builder.AddRecordType(CreateQuillRecordType("Classless", 1))
      .AddProperty(buildProperty({"Slot", &Types::byteType, 40}, types))
      .AddClass(CreateQuillClass("Deleted", 2))
      .AddRecordType(CreateQuillRecordType("Sibling", 1))
      .TakeClasses();
  const auto recordTypes = builder.TakeClasslessRecordTypes();
  ASSERT_EQ(recordTypes.size(), 1u);

  EXPECT_EQ(recordTypes[0]->GetClass(), nullptr);
  EXPECT_THAT(namesOf(recordTypes[0]->GetBody()->GetProperties()),
              ElementsAre("Count", "InitialUpdate", "LastUpdate", "Severity", "Slot"));
  // With the record types taken out, there is none left for a property to join.
  EXPECT_THROW(builder.AddProperty(buildProperty({"Late", &Types::byteType, 0}, types)),
               std::logic_error);
}

TEST(Record, StartsUnmarked) {
  const auto recordType = CreateQuillRecordType("Note", 2);
  QuillRecordImpl record(*recordType, createStructData(*recordType->GetBody()), 41);
  EXPECT_EQ(record.GetId(), 41);
  // A mark of -1 means that none has been set.
  EXPECT_EQ(record.GetMark(), -1);
  record.SetMark(3);
  EXPECT_EQ(record.GetMark(), 3);
}

}  // namespace
}  // namespace comprobe::test
