/*
 * Checks the answers about the environment, which come from two environment variables and from
 * diagconfig.xml. The variables are read afresh on each call, while a document that was read, or
 * found missing, is settled for the rest of the process. A test therefore writes its document
 * before it asks the first question; the last two tests ask first and write again to show what is
 * remembered.
 */
#include "vm/osi/environment.h"

#include <gmock/gmock.h>

#include "common/debug/debuglog.h"
#include "tests/support/files.h"
#include "tests/support/platform.h"

namespace comprobe::test {
namespace {

constexpr const char* kDocument = "diagconfig.xml";

TEST(Environment, VariablesAreReadOnEveryCallAndCountEvenWhenEmpty) {
  const struct {
    const char* corax;
    const char* bootMedia;
  } cases[] = {{nullptr, nullptr}, {"", nullptr}, {nullptr, "0"}, {"yes", ""}, {nullptr, nullptr}};
  // The last case repeats the first, so that the answers are also seen to go back once both
  // variables are gone.
  for (const auto& [corax, bootMedia] : cases) {
    setEnvironmentVariable("CORAX", corax);
    setEnvironmentVariable("VXDIAGS_CD", bootMedia);
    EXPECT_EQ(dvmIsCorax(), corax != nullptr);
    EXPECT_EQ(dvmIsDiagsCD(), bootMedia != nullptr);
    EXPECT_EQ(dvmIsOnline(), corax == nullptr && bootMedia == nullptr);
  }
}

struct DocumentCase {
  const char* document;
  std::vector<const char*> variables;
  std::string answers;
};

// The words come in a fixed order, and all but "driver" bring a blank. An answer without the
// driver thus ends in one, as in "trebel ".
std::string answers() {
  return std::string(dvmIsFactory() ? "factory " : "") + (dvmIsTrebel() ? "trebel " : "") +
         (dvmIsSurveyOnly() ? "survey " : "") + (dvmUseHealthDriver() ? "driver" : "");
}

// A document is read once in a process, so each is a test of its own.
class EnvironmentDocument : public testing::TestWithParam<DocumentCase> {};

TEST_P(EnvironmentDocument, Decides) {
  writeFile(kDocument, std::string("<any>") + GetParam().document + "</any>");
  for (const char* variable : GetParam().variables) setEnvironmentVariable(variable, "1");
  EXPECT_EQ(answers(), GetParam().answers) << GetParam().document;
}

// The health driver is off for exactly "0"; "00" leaves it on. A survey needs surveyOnly='1' and
// an envior that fits the surroundings, in lower case: "online" without variables, "corax" or
// "diagscd" with theirs, and "factory" with a factory element, even if VXDIAGS_CD is set.
const DocumentCase kDocuments[] = {
    {"<trebel/><vm healthDriver='0'/>", {}, "trebel "},
    {"<mode surveyOnly='1' envior='online'/><vm healthDriver='00'/>", {}, "survey driver"},
    {"<mode surveyOnly='1' envior='Online'/>", {}, "driver"},
    {"<mode surveyOnly='true' envior='online'/>", {}, "driver"},
    {"<mode surveyOnly='1' envior='factory'/>", {}, "driver"},
    {"<mode surveyOnly='1' envior='corax'/>", {"CORAX"}, "survey driver"},
    {"<mode surveyOnly='1' envior='diagscd'/>", {"CORAX", "VXDIAGS_CD"}, "survey driver"},
    {"<factory/><mode surveyOnly='1' envior='factory'/>", {"VXDIAGS_CD"}, "factory survey driver"},
};
INSTANTIATE_TEST_SUITE_P(, EnvironmentDocument, testing::ValuesIn(kDocuments));

TEST(Environment, AMissingDocumentIsNotLookedForAgain) {
  // This first question settles that there is no document, so the one written next changes
  // nothing.
  EXPECT_EQ(answers(), "driver");
  writeFile(kDocument, "<any><factory/></any>");
  EXPECT_EQ(answers(), "driver");
}

TEST(Environment, ABrokenDocumentCountsAsMissingUntilItIsCorrected) {
  setDebugEnabled(true);
  // The root element is not closed, so nothing in the document may count. Its note would do harm
  // in the trace if the text were taken as a format.
  writeFile(kDocument, "<any note='%s%n'><factory/><vm healthDriver='0'/>");
  EXPECT_EQ(answers(), "driver");
  EXPECT_THAT(debuggerOutput(), testing::HasSubstr("XML Parsing Error"));

  writeFile(kDocument, "<any><factory/></any>");
  EXPECT_EQ(answers(), "factory driver");
}

}  // namespace
}  // namespace comprobe::test
