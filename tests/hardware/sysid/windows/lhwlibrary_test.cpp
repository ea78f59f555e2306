#include "hardware/sysid/lhwlibrary.h"

#include <gmock/gmock.h>

#include <stdexcept>

#include "tests/support/errors.h"
#include "tests/support/windows/machine.h"

namespace comprobe::test {
namespace {

using Summary = sim::CompanionLibrary::Summary;

const struct {
  Summary summary;
  std::string (*fetch)();
  const char* function;
} kSummaries[] = {
    {Summary::Pci, dvmGetPCISummary, "GetPCISummary"},
    {Summary::Ipmi, dvmGetIPMISummary, "GetIPMISummary"},
    {Summary::PciSlots, dvmGetPCISlotSummary, "GetPCISlotSummary"},
    {Summary::CimLogicalDevices, dvmGetCimLogicalDevices, "GetCimLogicalDevices"},
};

TEST(LhwLibrary, CopiesEachSummaryBeforeReleasingItAndLoadsOnce) {
  for (const auto& [summary, fetch, function] : kSummaries) {
    machine().companion.Force(summary, function);
    EXPECT_EQ(fetch(), function);
    EXPECT_EQ(machine().companion.heldTexts(), 0u) << function;
  }
  EXPECT_EQ(machine().ledger.Count("zirid_av.dll"), 1);

  machine().companion.library.exports.Remove("FreeLastPCISummaryResult");
  EXPECT_EQ(dvmGetPCISummary(), "GetPCISummary");
}

TEST(LhwLibrary, NullTextOrMissingFunctionGivesAnErrorElement) {
  for (const auto& [summary, fetch, function] : kSummaries) {
    const std::string error =
        std::string("<error>Failed to load ") + function + " function in zirid_av.dll!!!</error>";
    machine().companion.Force(summary, std::nullopt);
    EXPECT_EQ(fetch(), error);
    machine().companion.Force(summary, "<a/>");
    machine().companion.library.exports.Remove(function);
    EXPECT_EQ(fetch(), error);
  }
}

TEST(LhwLibrary, MissingLibraryRaisesAndIsTriedAgain) {
  machine().companion.library.present = false;
  EXPECT_EQ(raised<std::runtime_error>(dvmGetPCISummary),
            "LoadLibrary zirid_av.dll failed: rc=126");
  EXPECT_THROW(InitializeLHWTranslator("."), std::runtime_error);

  machine().companion.library.present = true;
  EXPECT_TRUE(LoadLhwLibrary());
}

TEST(LhwLibrary, StartsTheLibrarysTranslatorIfItHasOne) {
  EXPECT_TRUE(InitializeLHWTranslator("texts"));
  EXPECT_EQ(machine().companion.translatorPath(), "texts");

  machine().companion.library.exports.Remove("InitializeLHWTranslator");
  EXPECT_FALSE(InitializeLHWTranslator("texts"));
}

}  // namespace
}  // namespace comprobe::test
