#include "common/text/translator.h"

#include <gmock/gmock.h>

#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "common/errors/korerror.h"
#include "common/time/timeformat.h"
#include "tests/support/files.h"

namespace comprobe::test {
namespace {

TEST(Translator, TakesTheFirstDefinitionOnceItIsActive) {
  writeFile("one.fr.xml",
            "<t><e><key>Yes</key><value>C'est oui</value></e><e><key>No</key></e></t>");
  writeFile("two.fr.xml", "<t><e><key>Yes</key><value>Si</value></e></t>");
  writeFile("bad.fr.xml", "<t><e><key>No</key><value>Non</value></e>");
  loadMessageCatalogue("one");
  EXPECT_EQ(translate("It's"), "It's");

  initializeTranslator("fr", false);
  for (const char* base : {"missing", "one", "two"}) loadMessageCatalogue(base);
  EXPECT_THROW(loadMessageCatalogue("bad"), std::runtime_error);
  EXPECT_EQ(translate("Yes"), "C`est oui");
  EXPECT_EQ(translate("No"), "No");
  EXPECT_EQ(translate("It's"), "It`s");

  initializeTranslator("de", false);
  EXPECT_EQ(translate("Yes"), "Yes");
}

TEST(Translator, ReadsNoFileOutsideTheCurrentDirectory) {
  std::filesystem::create_directory("test.sub");
  useLanguage("sub/fr", {{"Yes", "Oui"}});
  ASSERT_NE(readFile("test.sub/fr.xml"), "");
  EXPECT_EQ(translate("Yes"), "Yes");
}

TEST(Translator, UsesATranslationAsAFormatOnlyWhenItsConversionsMatch) {
  useLanguage("fr", {{"%s at %02xh", "100%% %s @ %02x"}});
  EXPECT_EQ(translatePrintf("%s at %02xh", "a", 1), "100% a @ 01");
  for (const char* hostile : {"%02x %s", "%s %02x %n", "%s %02lx", "%s %02x %", "%s", "%s %*x"}) {
    useLanguage("fr", {{"%s at %02xh", hostile}});
    EXPECT_EQ(translatePrintf("%s at %02xh", "a", 1), "a at 01h") << hostile;
  }
}

TEST(ErrorCatalogue, FillsAnErrorByClassTestAndMessage) {
  writeFile("base.err.xml", R"(<errors>
    <device class='port'>
      <test name='Loop'>
        <error message='dead' repair='swap' code='1'/><error message='dead' code='ignored'/>
        <error message='unknown' code='ignored'/>
      </test>
      <test name='Quiet'/>
      <test name='frontEnd'><error message='dead' repair='unknown' code='2'/></test>
    </device>
    <device class='port'><test name='Late'><error message='dead' code='ignored'/></test></device>
    <device class='disk'/>
    <device class='frontEnd'><test name='frontEnd'><error message='dead' repair='swap'/></test></device>
    <message name='dead'>Dead</message><repair name='swap'>Swap it</repair>
  </errors>)");
  const auto fill = [](const char* message, const char* deviceClass, const char* test) {
    KorError error(message);
    error.Translate(deviceClass, test);
    return error.message() + "|" + error.errorCode() + "|" + error.repairAction();
  };
  initializeTranslator("fr", false);
  loadMessageCatalogue("base");
  EXPECT_EQ(fill("Dead", "port", "Loop"), "Dead|1|Swap it");
  EXPECT_EQ(fill("dead", "port", "Loop"), "dead|000000|");
  EXPECT_EQ(fill("Dead", "port", "Late"), "Dead|2|");
  EXPECT_EQ(fill("Dead", "port", "Quiet"), "Dead|000000|");
  EXPECT_EQ(fill("Dead", "disk", "Loop"), "Dead|000000|");
  EXPECT_EQ(fill("Dead", "fan", "Loop"), "Dead|000000|Swap it");

  writeFile("later.fr.xml", "<t><e><key>Dead</key><value>Mort</value></e></t>");
  loadMessageCatalogue("later");
  EXPECT_EQ(fill("Dead", "port", "Loop"), "Mort|1|Swap it");
}

TEST(KorError, RendersItselfAsAnElement) {
  useLanguage("fr", {{"Dead", "Mort"}});
  EXPECT_EQ(KorWarning("Dead").ToString(), "<warning caption=\"Mort\"/>\n");

  KorError error("Dead", "COM1", "7");
  error.SetRepairAction("Swap it");
  XmlObject element = error.ToXml();
  EXPECT_EQ(element.GetAttribute("time").size(), std::size("Sat Jan 05 00:30:09 2013") - 1);
  element.SetAttribute("time", "T");
  EXPECT_EQ(element.ToString(), R"(<error caption="Mort" time="T" errorCode="000000" Seed="7">)"
                                "COM1  <repairAction>Swap it</repairAction>\n</error>\n");
  EXPECT_THAT(FrontendError("Dead").ToString(), testing::EndsWith("errorCode=\"000000\"/>\n"));
}

TEST(TimeFormat, FollowsTheLanguage) {
  std::tm moment{.tm_sec = 9, .tm_min = 30, .tm_mday = 5, .tm_year = 113, .tm_isdst = -1};
  const int64_t time = std::mktime(&moment);
  const struct {
    const char* language;
    const char* duration;
    const char* dateTime;
    const char* longDate;
  } cases[] = {
      {"FR", " 1:02:05", "1/5/2013 12:30:09 AM", "Sat, January 05, 2013"},
      {"fr", "01:02:05", "05/01/2013 00:30:09", "Sat 5 January 2013"},
      {"it", "1.02.05", "05/01/2013 0.30.09", "Sat 5 January 2013"},
      {"de", "01:02:05", "05.01.2013 00:30:09", "Sat, 5. January 2013"},
      {"es", "01:02:05", "05/01/2013 12:30:09 a.m.", "Sat, 05 de January de 2013"},
      {"ja", "1:02:05", "2013/01/05 0:30:09", "2013\u5E741\u67085\u65E5"},
      {"zh", "1:02:05", "2013/1/5 0:30:09", "2013\u5E741\u67085\u65E5"},
  };
  for (const auto& [language, duration, dateTime, longDate] : cases) {
    useLanguage(language, {{"Saturday", "Sat"}});
    EXPECT_EQ(formatDuration(3725.9), duration);
    EXPECT_EQ(formatDateTime(time), dateTime);
    EXPECT_EQ(formatLongDate(time), longDate);
  }
  useLanguage("en");
  EXPECT_EQ(formatTimeOfDay(time + 12 * 3600), "12:30:09 PM");
}

TEST(TimeFormat, HandlesTheExtremes) {
  EXPECT_EQ(formatDuration(-1), "< 1 ms");
  EXPECT_EQ(formatDuration(0.001), "1 ms");
  EXPECT_EQ(formatDuration(0.9999), "999 ms");
  EXPECT_EQ(formatDuration(1e30), "1193046:28:15");
  EXPECT_EQ(formatLongDateTime(-1), " ");
  EXPECT_EQ(formatDate(INT64_MAX), "");
}

}  // namespace
}  // namespace comprobe::test
