#include <gmock/gmock.h>

#include <stdexcept>

#include "hardware/health/model/dataimpl.h"
#include "hardware/health/model/enumeration.h"
#include "hardware/health/model/mapper.h"
#include "hardware/health/model/metadataimpl.h"
#include "tests/hardware/health/values.h"
#include "tests/support/errors.h"

namespace comprobe::test {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

using Bytes = std::vector<uint8_t>;

std::vector<std::unique_ptr<int>> listOf(std::initializer_list<int> numbers) {
  std::vector<std::unique_ptr<int>> list;
  for (const int number : numbers) list.push_back(std::make_unique<int>(number));
  return list;
}

std::vector<int> rest(Enumeration<int*> walk) {
  std::vector<int> numbers;
  for (const int* number : walk) numbers.push_back(*number);
  return numbers;
}

class WatchedWalk : public BaseMaster<int*> {
 public:
  explicit WatchedWalk(bool& deleted) : deleted_(deleted) {}
  ~WatchedWalk() override { deleted_ = true; }
  bool HasMore() override { return false; }
  int* Next() override { return nullptr; }

 private:
  bool& deleted_;
};

TEST(Enumerations, HandlesShareOneWalkThatEndsWithTheLastOfThem) {
  const auto list = listOf({1, 2, 3});
  bool deleted = false;
  Enumeration<int*> first(std::make_unique<WatchedWalk>(deleted));
  Enumeration<int*> second = first;

  first = enumerateList(list);
  EXPECT_FALSE(deleted);
  EXPECT_FALSE(second.HasMore());
  second = first;
  EXPECT_TRUE(deleted);

  EXPECT_EQ(*first.Next(), 1);
  EXPECT_THAT(rest(second), ElementsAre(2, 3));
  EXPECT_FALSE(first.HasMore());
}

TEST(Enumerations, NestedWalksRunInTurnAndStayAtTheirEnd) {
  const auto two = listOf({1, 2});
  const auto none = listOf({});
  const auto one = listOf({3});
  auto walk = enumerateInTurn<int*>({enumerateList(two), enumerateList(none), enumerateList(one)});

  for (const int number : {1, 2, 3}) EXPECT_EQ(*walk.Next(), number);
  EXPECT_FALSE(walk.HasMore());
  EXPECT_FALSE(walk.HasMore());
  EXPECT_THAT(rest(enumerateInTurn<int*>({})), IsEmpty());
}

template <typename FieldMapper>
void add(StructMetaDataImpl& structure, const char* name, const MetaData& type, uint32_t offset) {
  structure.AddProperty(
      std::make_unique<PropertyMetaDataImpl>(name, type, std::make_unique<FieldMapper>(offset)));
}

class Model : public testing::Test {
 protected:
  Model() {
    add<IntMapper<uint8_t>>(inner_, "colour", colour_, 0);
    add<IntMapper<uint16_t>>(inner_, "word", number_, 1);

    add<IntMapper<uint8_t>>(outer_, "byte", number_, 0);
    add<StructMapper>(outer_, "inner", inner_, 1);
    add<IntMapper<uint32_t>>(outer_, "long", number_, 4);
    add<TimeStampMapper>(outer_, "time", time_, 8);
    add<StringMapper>(outer_, "text", text_, 14);
  }

  const IntegerMetaDataImpl number_{"Number", 0, 9};
  const EnumMetaDataImpl colour_{"Colour", {{"Red", 1}, {"Green", 2}, {"Crimson", 1}}};
  const StringMetaDataImpl text_{};
  const TimeStampMetaDataImpl time_{};
  StructMetaDataImpl inner_{"Inner"};
  StructMetaDataImpl outer_{"Outer"};
};

TEST_F(Model, AnEnumerationNamesANumberByItsFirstMatch) {
  EXPECT_EQ(colour_.GetCount(), 3u);
  EXPECT_EQ(colour_.GetIndex(1), 0u);
  EXPECT_EQ(colour_.GetValueName(2), "Crimson");
  EXPECT_EQ(colour_.GetValue(1), 2);
  EXPECT_EQ(colour_.GetIndex(7), 0xFFFFFFFF);
  EXPECT_EQ(colour_.GetValue(0xFFFFFFFF), 0);

  EnumDataImpl value(colour_);
  value.SetValue(1);
  EXPECT_EQ(value.ToString(), "Red");
  value.SetValue(7);
  EXPECT_EQ(value.ToString(), "ParseError");
  EXPECT_EQ(value.GetValue(), 7);
}

TEST_F(Model, AStructureTypeKeepsTheLastPropertyOfEachNameInNameOrder) {
  add<StringMapper>(inner_, "word", text_, 0);
  add<StringMapper>(inner_, "Zebra", text_, 0);

  EXPECT_EQ(inner_.GetProperty("Word"), nullptr);
  EXPECT_EQ(inner_.GetProperty("word")->GetType(), &text_);
  EXPECT_EQ(inner_.GetPropertyCount(), 3u);
  EXPECT_THAT(namesOf(inner_.GetProperties()), ElementsAre("Zebra", "colour", "word"));
}

TEST_F(Model, NewValuesAreEmptyToAnyDepth) {
  const auto data = createStructData(outer_);
  EXPECT_EQ(textsOf(*data), (Texts{{"byte", "0"},
                                   {"inner/colour", "ParseError"},
                                   {"inner/word", "0"},
                                   {"long", "0"},
                                   {"time", "0/00/00 0:00\n"},
                                   {"text", ""}}));

  for (const char* name : {"byte", "time", "text"}) {
    const Data& member = *data->GetProperty(name)->GetValue();
    const auto made = dynamic_cast<const PropertyFactory&>(*member.GetType()).CreateData();
    EXPECT_EQ(made->GetType(), member.GetType()) << name;
    EXPECT_EQ(made->ToString(), member.ToString()) << name;
  }
  EXPECT_EQ(colour_.CreateData()->ToString(), "ParseError");
}

TEST_F(Model, AStructureValueFindsOnlyTheMembersThatItHolds) {
  StructDataImpl data(outer_);
  EXPECT_EQ(data.GetProperty("byte"), nullptr);

  const PropertyMetaData& byte = *outer_.GetProperty("byte");
  data.CreateProperties(outer_);
  auto five = std::make_unique<IntegerDataImpl>(number_);
  five->SetValue(5);
  data.AddProperty(byte, std::make_unique<PropertyDataImpl>(std::move(five), byte));

  EXPECT_EQ(integerProperty(data, "byte"), 5);
  EXPECT_EQ(integerProperty(data, "text"), std::nullopt);
  EXPECT_EQ(integerProperty(data, "word"), std::nullopt);
}

TEST_F(Model, EveryKindOfFieldIsReadAndWrittenAtTheSumOfItsOffsets) {
  const Bytes bytes = {
      0xEE, 0xEE, 0xEE,               // skipped
      0xFF,                           // byte
      2,    0x01, 0x82,               // inner
      0xFF, 0xFF, 0xFF, 0xFF,         // long
      20,   13,   1,    23,   14, 5,  // time
      'o',  'k',  0,    0xEE,         // text
  };
  const auto data = createStructData(outer_);
  StructMapper(2).Read(bytes, data.get(), 1);
  EXPECT_EQ(textsOf(*data), (Texts{{"byte", "255"},
                                   {"inner/colour", "Green"},
                                   {"inner/word", "33281"},
                                   {"long", "-1"},
                                   {"time", "1/23/2013 14:05\n"},
                                   {"text", "ok"}}));

  Bytes written(bytes.size(), 0xEE);
  StructMapper(1).Write(written, data.get(), 2);
  EXPECT_EQ(written, bytes);
}

TEST_F(Model, WritingANumberKeepsItsLowBytes) {
  IntegerDataImpl value(number_);
  value.SetValue(0x1234'012C);
  Bytes bytes(4);
  IntMapper<uint8_t>(0).Write(bytes, &value, 0);
  IntMapper<uint16_t>(1).Write(bytes, &value, 0);
  EXPECT_THAT(bytes, ElementsAre(0x2C, 0x2C, 0x01, 0));
}

TEST_F(Model, NothingIsReadBeyondTheBuffer) {
  const Bytes bytes(20, 'a');
  EXPECT_EQ(decode(outer_, ByteView(bytes).Clip(0, 16)).at("text"), "aa");
  EXPECT_EQ(decode(outer_, ByteView(bytes).Clip(0, 7)), (Texts{{"byte", "97"},
                                                               {"inner/colour", "ParseError"},
                                                               {"inner/word", "24929"},
                                                               {"long", "0"},
                                                               {"time", "0/00/00 0:00\n"},
                                                               {"text", ""}}));
}

TEST_F(Model, AFieldThatDoesNotFitIsNotWritten) {
  StringDataImpl text(text_);
  text.SetValue("abc");
  const IntegerDataImpl number(number_);
  Bytes bytes(4, 0xEE);

  EXPECT_THROW(StringMapper(1).Write(bytes, &text, 0), std::out_of_range);
  EXPECT_THROW(IntMapper<uint16_t>(3).Write(bytes, &number, 0), std::out_of_range);
  EXPECT_THROW(IntMapper<uint8_t>(0xFFFFFFFF).Write(bytes, &number, 1), std::out_of_range);
  EXPECT_THAT(bytes, Each(0xEE));

  StringMapper(0).Write(bytes, &text, 0);
  EXPECT_THAT(bytes, ElementsAre('a', 'b', 'c', 0));
}

TEST_F(Model, AMapperRefusesAValueOfAnotherKind) {
  struct : MetaData {
    std::string GetName() const override { return "of no known kind"; }
  } strangeType;
  StructMetaDataImpl holder("Holder");
  add<TimeStampMapper>(holder, "strange", strangeType, 0);
  const auto withoutValue = createStructData(holder);
  EnumDataImpl colour(colour_);
  StringDataImpl text(text_);

  const auto expectRefusal = [](const Mapper& mapper, Data* value, const char* message) {
    Bytes bytes(8, 0xEE);
    EXPECT_EQ(raised<std::runtime_error>([&] { mapper.Read(bytes, value, 0); }), message);
    EXPECT_EQ(raised<std::runtime_error>([&] { mapper.Write(bytes, value, 0); }), message);
    EXPECT_THAT(bytes, Each(0xEE));
  };
  expectRefusal(IntMapper<uint8_t>(0), &text, "Data not an IntegerProperty");
  expectRefusal(StringMapper(0), &colour, "Data not a StringData");
  expectRefusal(TimeStampMapper(0), &text, "Data not a TimeStampData");
  expectRefusal(StructMapper(0), nullptr, "Data not a StructData");
  expectRefusal(StructMapper(0), withoutValue.get(), "Data not a TimeStampData");
}

}  // namespace
}  // namespace comprobe::test
