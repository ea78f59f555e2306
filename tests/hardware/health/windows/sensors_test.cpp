#include "hardware/health/windowsfacade.h"
#include "tests/hardware/health/values.h"
#include "tests/hardware/health/windows/fixture.h"

namespace comprobe::test {
namespace {

using sim::Bytes;
using testing::IsSupersetOf;
using testing::UnorderedElementsAre;

class Sensors : public HealthTest {
 protected:
  sim::Sensors& sensors = machine().sensors;
};

TEST_F(Sensors, DriversAreNewFromVersion3Point4) {
  WindowsHealthDriverFacadeImpl windows;
  using Case = std::pair<sim::HealthDriver::Version, bool>;
  for (const auto& [version, isNew] :
       {Case{{2, 9}, false}, Case{{3, 3}, false}, Case{{3, 4}, true}, Case{{4, 0}, true}}) {
    driver.version = version;
    EXPECT_EQ(windows.IsNewDriver(), isNew) << version.major << "." << version.minor;
  }
  driver.failing = true;
  EXPECT_FALSE(windows.IsNewDriver());
}

TEST_F(Sensors, AnOldDriversVersionIsAskedAtTheFirstFanCountThatSucceeds) {
  driver.failing = true;
  EXPECT_EQ(facade.GetFanCount(), 0U);
  driver.failing = false;
  driver.version = {3, 3};
  driver.calls.clear();
  EXPECT_EQ(facade.GetFanCount(), 2U);
  EXPECT_EQ(facade.GetFanCount(), 2U);
  EXPECT_EQ(driver.calls.size(), 3U);
}

TEST_F(Sensors, EachIsCountedAndThenRefreshedByItsNumber) {
  facade.GetFanSlot(1);
  facade.GetTemp(0);
  facade.GetPowerSlot(1);
  facade.GetPowerSlotStatusBit(2);
  facade.GetResilientMemory();
  EXPECT_EQ(commands.received, (Commands{{351, 4},
                                         {353, 11, 2},
                                         {356, 13, 2},
                                         {251, 3},
                                         {254, 7, 1},
                                         {256, 13, 1},
                                         {151, 5},
                                         {156, 136, 2},
                                         {162, 13, 2},
                                         {159, 3, 2},
                                         {1700, 116}}));
}

TEST_F(Sensors, ListsOnlyGrowAndAnIndexOutsideThemGivesNull) {
  commands.refused = {251};
  EXPECT_EQ(facade.GetTemp(0), nullptr);
  EXPECT_EQ(facade.GetPowerSlot(UINT32_MAX), nullptr);

  const FanSlot* second = facade.GetFanSlot(1);
  EXPECT_EQ(facade.GetFanSlot(2), nullptr);
  sensors.fans.resize(3);
  EXPECT_NE(facade.GetFanSlot(2), nullptr);
  sensors.fans.clear();
  EXPECT_EQ(facade.GetFanSlot(1), second);
}

TEST_F(Sensors, AFanShowsItsCommonMembersFirst) {
  sensors.fans[0] = {.common = {0x0105, 7, 0x0123}, .speed = 2, .rate = 80};
  const FanSlot& fan = *facade.GetFanSlot(0);
  EXPECT_EQ(textsOf(fan), (Texts{{"Device State", "261"},
                                 {"ID", "7"},
                                 {"Location Designator", "291"},
                                 {"Speed", "High"},
                                 {"Fan Speed", "80"}}));
  auto members = fan.GetProperties();
  EXPECT_THAT((std::array{members.Next(), members.Next(), members.Next()}),
              UnorderedElementsAre(fan.GetProperty("Device State"), fan.GetProperty("ID"),
                                   fan.GetProperty("Location Designator")));
  EXPECT_EQ(integerProperty(fan, "Fan Speed"), 80);
  EXPECT_EQ(fan.GetSpeed(), 2U);
  EXPECT_EQ(fan.GetLocationDesignator(), 3U);
  EXPECT_TRUE(fan.IsDeviceStateBit0Set());
  EXPECT_FALSE(fan.IsDeviceStateBit1Set());
  EXPECT_TRUE(fan.IsDeviceStateBit2Set());
}

TEST_F(Sensors, APowerSlotShowsPresenceSeverityAndState) {
  sensors.powerSlots[1] = {.common = {.deviceState = 2}, .present = 0, .severity = 15, .status = 2};
  const PowerSlot& good = *facade.GetPowerSlot(0);
  const PowerSlot& bad = *facade.GetPowerSlot(1);
  EXPECT_TRUE(good.IsPresent() && good.IsDeviceStateBit1Clear() && facade.GetPowerSlotStatusBit(1));
  EXPECT_FALSE(bad.IsPresent() || bad.IsDeviceStateBit1Clear() || facade.GetPowerSlotStatusBit(2));
  EXPECT_EQ(textsOf(bad), (Texts{{"Present", "No"}, {"Severity", "Failed"}}));
}

TEST_F(Sensors, ARefusalZeroesAFanButLeavesTheOthers) {
  facade.GetFanSlot(0);
  facade.GetTemp(0);
  facade.GetPowerSlot(0);
  facade.GetResilientMemory();
  sensors.thermometers[0].common.locationDesignator = 0x0123;
  commands.refused = {353, 254, 156, 1700};

  EXPECT_THAT(textsOf(*facade.GetFanSlot(0)),
              IsSupersetOf(Texts{{"Speed", "Unknown"}, {"Fan Speed", "0"}, {"Device State", "1"}}));
  EXPECT_EQ(integerProperty(*facade.GetTemp(0), "Temperature"), 25);
  EXPECT_EQ(facade.GetTemp(0)->GetLocationDesignator(), 0x0123U);
  EXPECT_EQ(integerProperty(*facade.GetTemp(1), "Temperature"), 0) << "it was never read";
  EXPECT_TRUE(facade.GetPowerSlot(0)->IsPresent());
  EXPECT_EQ(integerProperty(*facade.GetResilientMemory(), "Number of cartridges"), 2);
}

TEST_F(Sensors, WithoutTheDriverNothingChanges) {
  const FanSlot* fan = facade.GetFanSlot(0);
  driver.present = false;
  EXPECT_EQ(TraceOf([&] { EXPECT_EQ(facade.GetFanSlot(0), fan); }),
            "unable to open driver\nunable to open driver\n");
  EXPECT_EQ(fan->GetSpeed(), 1U);
}

TEST_F(Sensors, TemperaturesAreJudgedOnlyWhenValid) {
  using enum TemperatureStatus;
  struct Case {
    uint8_t temperatureValid, temperature, thresholdValid;
    bool valid, over;
    TemperatureStatus status;
    int32_t shownTemperature, shownThreshold;
  };
  constexpr Case kCases[] = {
      {1, 61, 1, true, true, High, 61, 60},
      {1, 60, 1, true, false, High, 60, 60},
      {1, 56, 1, true, false, High, 56, 60},
      {1, 55, 1, true, false, NormalOrUnknown, 55, 60},
      {1, 10, 1, true, false, NormalOrUnknown, 10, 60},
      {1, 9, 1, true, false, Low, 9, 60},
      {1, 0, 1, true, false, NormalOrUnknown, 0, -1},
      {1, 255, 1, false, false, NormalOrUnknown, 255, -1},
      {0, 61, 1, false, false, NormalOrUnknown, -1, -1},
      {1, 61, 0, true, false, NormalOrUnknown, -1, -1},
      {1, 61, 2, true, true, High, 61, 60},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(&c - kCases);
    sensors.thermometers[0] = {.temperatureValid = c.temperatureValid,
                               .temperature = c.temperature,
                               .thresholdValid = c.thresholdValid};
    const Temp& sensor = *facade.GetTemp(0);
    int32_t temperature = -1;
    int32_t threshold = -1;
    EXPECT_EQ(sensor.GetTemperatureStatus(5, temperature, threshold), c.status);
    EXPECT_EQ(temperature, c.shownTemperature);
    EXPECT_EQ(threshold, c.shownThreshold);
    EXPECT_EQ(sensor.IsTemperatureValid(), c.valid);
    EXPECT_EQ(sensor.IsOverThreshold(), c.over);
    EXPECT_EQ(sensor.IsThresholdValid(), c.thresholdValid == 1);
  }
}

TEST_F(Sensors, ANewThresholdShowsAtTheNextReading) {
  Temp& sensor = *facade.GetTemp(0);
  EXPECT_FALSE(sensor.SetThreshold(3, 70));
  ASSERT_TRUE(sensor.SetThreshold(1, 0x146));
  EXPECT_EQ(driver.calls.back().input, (Bytes{1, 1, 0, 0, 0, 0, 0, 0, 0, 70, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(integerProperty(sensor, "Threshold"), 60);

  uint8_t temperature = 0;
  uint8_t threshold = 0;
  EXPECT_TRUE(sensor.ReadTemperature(1, temperature, threshold));
  EXPECT_EQ(integerProperty(sensor, "Threshold"), 70);

  sensors.thermometers[0] = {.present = 0, .temperature = 99};
  EXPECT_EQ(TraceOf([&] { EXPECT_FALSE(sensor.ReadTemperature(1, temperature, threshold)); }),
            "getemps  failed temp 1- ucDataAvailable=0 -Temperature=99 -Threshold=60\n");
  EXPECT_FALSE(sensor.IsPresent());
  EXPECT_FALSE(sensor.ReadTemperature(3, temperature, threshold));
  EXPECT_EQ(temperature, 25);
  EXPECT_EQ(threshold, 70);
}

}  // namespace
}  // namespace comprobe::test
