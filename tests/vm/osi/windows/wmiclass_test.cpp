#include "vm/osi/wmiclass.h"

#include <gmock/gmock.h>

#include <array>
#include <optional>
#include <utility>

#include "tests/support/windows/machine.h"

namespace comprobe::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kNamespace = R"(\\.\root\wmi)";
constexpr int32_t kFailed = static_cast<int32_t>(0x80041001);

class WmiClient : public testing::Test {
 protected:
  ~WmiClient() override {
    client.reset();
    ExpectNothingHeld();
  }

  void ExpectNothingHeld() const {
    EXPECT_THAT(machine().ledger.Counts(), IsEmpty());
    EXPECT_EQ(wmi.badExits, 0);
  }

  // Makes an object with these properties the client's current one.
  void Select(sim::Wmi::Object object) {
    wmi.classes["Thing"] = {std::move(object)};
    client.emplace(kNamespace);
    ASSERT_EQ(client->ExecQuery("select * from Thing"), 0);
    ASSERT_EQ(client->Next(), 1U);
  }

  sim::Wmi& wmi = machine().wmi;
  std::optional<WmiClass> client;
  int32_t number = -7;
  uint8_t byte = 7;
  size_t copied = 7;
};

TEST_F(WmiClient, ReadsTheRawSmbiosTableAsFarAsItFits) {
  wmi.SetSmbiosTable(sim::Bytes{1, 2, 3}, 2, 7);
  client.emplace(kNamespace);
  ASSERT_EQ(client->ExecQuery("select * from MSSmBios_RawSMBiosTables"), 0);
  ASSERT_EQ(client->Next(), 1U);

  sim::Bytes table(4, 9);
  EXPECT_TRUE(client->GetIntProperty("Size", number) == 0 && number == 3);
  EXPECT_TRUE(client->GetByteProperty("SmbiosMajorVersion", byte) == 0 && byte == 2);
  EXPECT_EQ(client->GetBytesProperty("SMBiosData", std::span(table).first(2), copied), 0);
  EXPECT_THAT(table, ElementsAre(1, 2, 9, 9));
  EXPECT_EQ(copied, 2U);
  EXPECT_EQ(client->GetBytesProperty("SMBiosData", table, copied), 0);
  EXPECT_THAT(table, ElementsAre(1, 2, 3, 9));
  EXPECT_EQ(copied, 3U);

  EXPECT_EQ(client->Next(), 0U);
  EXPECT_EQ(client->GetIntProperty("Size", number), kFailed);
}

TEST_F(WmiClient, JoinsTheMultithreadedApartmentAndLetsTheServiceImpersonate) {
  client.emplace(kNamespace);
  EXPECT_EQ(wmi.apartmentFlags, 8U);
  EXPECT_THAT(wmi.security, testing::Optional(testing::FieldsAre(6, 3, 2)));
}

TEST_F(WmiClient, HoldsNothingWhenAStepOfConnectingFails) {
  const auto expectUnconnected = [&](const std::string& wmiNamespace) {
    WmiClass unconnected(wmiNamespace);
    ExpectNothingHeld();
    EXPECT_EQ(unconnected.ExecQuery("select * from Thing"), 1);
    EXPECT_EQ(unconnected.Next(), 0U);
    EXPECT_EQ(unconnected.GetIntProperty("Size", number), kFailed);
    EXPECT_EQ(unconnected.ValueAsUtf8String(), "");
  };
  expectUnconnected(R"(\\.\root\missing)");
  expectUnconnected(std::string(5000, 'x'));
  for (const char* step :
       {"CoInitializeEx", "CoInitializeSecurity", "CoCreateInstance", "ConnectServer"}) {
    SCOPED_TRACE(step);
    wmi.faults.Clear();
    wmi.faults.Fail(step, RPC_E_CHANGED_MODE);
    expectUnconnected(kNamespace);
  }
}

TEST_F(WmiClient, ConnectsWhenSecurityIsAlreadySetAndReplacesAnEarlierQuery) {
  wmi.faults.Fail("CoInitializeSecurity", RPC_E_TOO_LATE);
  Select({});
  EXPECT_EQ(client->ExecQuery("select * from Thing"), 0);
  EXPECT_EQ(client->ExecQuery(std::string(1025, 'x')), kFailed);
  EXPECT_EQ(client->ExecQuery("select * from Missing"), static_cast<int32_t>(0x80041010));
  EXPECT_EQ(client->Next(), 0U);
}

TEST_F(WmiClient, ReadsIntegersAtTheirOwnWidthAndNothingElse) {
  const std::string longest(1024, 'x');
  Select({{"byte", uint8_t{200}},
          {"short", int16_t{0x1234}},
          {longest, int64_t{0x1'0000'0005}},
          {"null", {}},
          {"text", L"1"},
          {"real", 1.0},
          {"array", sim::Bytes{1}}});

  for (const std::string name : {"null", "text", "real", "array", "missing"}) {
    EXPECT_EQ(client->GetIntProperty(name, number), kFailed) << name;
    EXPECT_EQ(client->GetByteProperty(name, byte), kFailed) << name;
  }
  EXPECT_EQ(client->GetIntProperty(longest + "x", number), kFailed);
  EXPECT_EQ(client->GetBytesProperty("text", {}, copied), kFailed);
  EXPECT_TRUE(number == -7 && byte == 7 && copied == 7) << "a failure leaves the outputs alone";

  EXPECT_TRUE(client->GetIntProperty("byte", number) == 0 && number == 200);
  EXPECT_TRUE(client->GetByteProperty("short", byte) == 0 && byte == 0x34);
  EXPECT_EQ(client->ValueAsShort(), 0x1234);
  EXPECT_TRUE(client->GetIntProperty(longest, number) == 0 && number == 5);
  EXPECT_EQ(client->ValueAsInt64(), 0x1'0000'0005);
}

TEST_F(WmiClient, KeepsTheLastValueForTheAccessors) {
  Select({{"float", 1.5F},
          {"double", 2.5},
          {"flag", true},
          {"text", L"caf\u00E9"},
          {"long", std::wstring(1024, L'x')},
          {"number", 0x1234}});
  const auto fetched = [&](const char* name) -> const WmiClass& {
    client->GetIntProperty(name, number);
    return *client;
  };
  EXPECT_EQ(fetched("float").ValueAsFloat(), 1.5F);
  EXPECT_EQ(fetched("double").ValueAsDouble(), 2.5);
  EXPECT_TRUE(fetched("flag").ValueAsBool());
  EXPECT_EQ(fetched("text").ValueAsUtf8String(), "caf\xC3\xA9");
  EXPECT_EQ(fetched("long").ValueAsUtf8String(), "");
  EXPECT_EQ(fetched("number").ValueAsUtf8String(), "");
}

TEST_F(WmiClient, NarrowsAsManyElementsOfAnArrayAsFit) {
  Select({{"wide", std::vector<int32_t>{0x11234, 2, 3}},
          {"bytes", sim::Bytes{200}},
          {"empty", std::vector<int32_t>{}},
          {"number", 1}});
  std::array<uint16_t, 3> values{9, 9, 9};

  EXPECT_EQ(client->GetShortArray(L"wide", std::span(values).first(2)), 0);
  EXPECT_THAT(values, ElementsAre(0x1234, 2, 9));
  EXPECT_EQ(client->GetShortArray(L"bytes", values), 0);
  EXPECT_EQ(client->GetShortArray(L"number", values), kFailed);
  EXPECT_THAT(values, ElementsAre(200, 2, 9));
  EXPECT_EQ(client->GetShortArray(L"empty", {}), 0);
  EXPECT_EQ(client->GetShortArray(L"empty", values), 0);
  EXPECT_THAT(values, ElementsAre(7, 2, 9));
}

}  // namespace
}  // namespace comprobe::test
