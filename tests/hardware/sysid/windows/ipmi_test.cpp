#include "hardware/sysid/ipmi.h"

#include <gmock/gmock.h>

#include <stdexcept>

#include "common/debug/debuglog.h"
#include "settings.h"
#include "tests/support/platform.h"
#include "tests/support/windows/machine.h"

namespace comprobe::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using PciFunction = sim::CompanionLibrary::PciFunction;
using Received = sim::IpmiController::Request;

constexpr uint8_t kData[] = {0x11, 0x22, 0x33};
constexpr IpmiRequest kRequest{.networkFunction = 6, .command = 1, .data = kData, .dataLength = 3};

PciFunction& addIpmiFunction(uint16_t device, uint16_t subsystem, uint8_t function,
                             uint8_t revision) {
  return machine().companion.pciFunctions.emplace_back(
      PciFunction{.function = function,
                  .vendorId = settings::kMakerPciVendorId,
                  .deviceId = device,
                  .subVendorId = settings::kMakerPciVendorId,
                  .subsystemId = subsystem,
                  .revision = revision});
}

PciFunction& addNewerIpmiFunction() { return addIpmiFunction(0x3307, 0x3309, 2, 4); }

// Sends `kRequest` and expects the controller to get it and its refusal to come back.
void expectExchange() {
  machine().ipmi.completionCode = 0xC1;
  machine().ipmi.replyData = {7, 8};
  IpmiReply reply;
  ASSERT_TRUE(SendIpmiRequest(kRequest, reply));
  EXPECT_THAT(machine().ipmi.requests, ElementsAre(Received{6, 1, {0x11, 0x22, 0x33}}));
  EXPECT_EQ(reply.completionCode, 0xC1);
  EXPECT_THAT(std::span(reply.data.data(), reply.dataLength), ElementsAre(7, 8));
  for (const char* kind : {"TrvHlth", "Imb", "imbapi.dll"}) {
    EXPECT_EQ(machine().ledger.Count(kind), 0) << kind;
  }
}

TEST(Ipmi, PrefersTheHealthDriver) {
  addNewerIpmiFunction();
  machine().ipmi.library.present = false;
  EXPECT_TRUE(IsIpmiThroughHealthDriver());
  expectExchange();
}

TEST(Ipmi, KeepsItsFirstDecisionButNotAFailureToDecide) {
  addIpmiFunction(0x3302, 0x3305, 6, 0);
  machine().companion.library.present = false;
  EXPECT_THROW(dvmIsIpmiAvailable(), std::runtime_error);

  machine().companion.library.present = true;
  EXPECT_TRUE(HasHealthDriverIpmi());
  machine().companion.pciFunctions.clear();
  EXPECT_TRUE(HasHealthDriverIpmi());
}

TEST(Ipmi, UsesTheIpmiDriverWhenNoFunctionMatchesInEveryField) {
  addNewerIpmiFunction().revision = 5;
  addNewerIpmiFunction().function = 6;
  addNewerIpmiFunction().subVendorId = 1;
  EXPECT_TRUE(dvmIsIpmiAvailable());
  EXPECT_FALSE(IsIpmiThroughHealthDriver());
  expectExchange();
  EXPECT_EQ(machine().ipmi.lastTimeoutMs, 400);
}

TEST(Ipmi, HasNoRouteWithoutEitherDriver) {
  addNewerIpmiFunction();
  machine().healthDriver.present = false;
  machine().ipmi.driver.present = false;
  setDebugEnabled(true);

  IpmiReply reply;
  EXPECT_FALSE(dvmIsIpmiAvailable());
  EXPECT_FALSE(SendIpmiRequestThroughHealthDriver(kRequest, reply));
  EXPECT_FALSE(SendIpmiRequest(kRequest, reply));
  EXPECT_THAT(debuggerOutput(), HasSubstr("Intel IPMI driver : error opening \\\\.\\Imb\n"
                                          "IPMI: This is an Xmc system without IPMI interface\n"));
}

TEST(Ipmi, FailedRequestThroughTheHealthDriverLeavesTheReplyAlone) {
  const auto fails = [] {
    IpmiReply reply{.completionCode = 9, .data = {9}, .dataLength = 9};
    return !SendIpmiRequestThroughHealthDriver({.networkFunction = 6}, reply) &&
           reply.completionCode == 9 && reply.data[0] == 9 && reply.dataLength == 9;
  };
  machine().ipmi.replyData.resize(508);
  EXPECT_FALSE(fails());
  machine().ipmi.replyData.resize(509);
  EXPECT_TRUE(fails()) << "more data than the buffer holds";
  machine().ipmi.silent = true;
  EXPECT_TRUE(fails());
  machine().healthDriver.AnswerWith(sim::IpmiController::kHealthDriverCode, {1, 0, 6, 0, 5});
  EXPECT_TRUE(fails()) << "not the response function";
  machine().healthDriver.AnswerWith(sim::IpmiController::kHealthDriverCode, {});
  EXPECT_TRUE(fails());
  EXPECT_EQ(machine().ledger.Count("TrvHlth"), 0);
}

TEST(Ipmi, DataThatTheHealthDriverStatesButDoesNotDeliverIsZero) {
  IpmiReply reply;
  machine().ipmi.replyData = {9, 9, 9};
  ASSERT_TRUE(SendIpmiRequestThroughHealthDriver(kRequest, reply));
  machine().healthDriver.AnswerWith(sim::IpmiController::kHealthDriverCode, {3, 0, 7, 0, 5});
  ASSERT_TRUE(SendIpmiRequestThroughHealthDriver(kRequest, reply));
  EXPECT_THAT(std::span(reply.data.data(), reply.dataLength), ElementsAre(5, 0, 0));
}

TEST(Ipmi, ReportsEachFailureOfTheIpmiLibraryAndReleasesIt) {
  setDebugEnabled(true);
  IpmiReply reply;
  machine().ipmi.silent = true;
  EXPECT_FALSE(SendIpmiRequestThroughImb(kRequest, reply));
  machine().ipmi.library.exports.Remove("SendTimedImbpRequest");
  EXPECT_FALSE(SendIpmiRequestThroughImb(kRequest, reply));
  EXPECT_EQ(debuggerOutput(),
            "Intel IPMI driver function SendTimedImbpRequest failed\n"
            "GetFnAddress Error for imbapi.dll\n");
  EXPECT_EQ(machine().ledger.Count("imbapi.dll"), 0);

  machine().ipmi.library.present = false;
  EXPECT_THROW(SendIpmiRequestThroughImb(kRequest, reply), std::runtime_error);
}

}  // namespace
}  // namespace comprobe::test
