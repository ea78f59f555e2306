/*
 * Packs documents, query paths and predicates into the input format of the XML fuzzer and adds its
 * dictionary. Some documents are written by hand, to bring in entities, CDATA, comments and zero
 * bytes. Two more are trees that the library builds from binary data, a simulated server's SMBIOS
 * table and a FRU image, and then writes as text. All of them go through `add`, which puts the two
 * lengths in front.
 */
#include <string>

#include "common/xml/vocabulary.h"
#include "common/xml/xmlobject.h"
#include "hardware/mgmt/fru/fruparser.h"
#include "hardware/smbios/walk.h"
#include "sim/servertable.h"
#include "tests/fuzz/seeds.h"
#include "tests/hardware/mgmt/fru/fruimage.h"

namespace comprobe::test {
namespace {

// The version is set first, because the walk is handed only the table's bytes and the element that
// receives the structures.
std::string smbiosTree() {
  SetSmbiosVersion(2, 7);
  XmlObject root = XmlObject::Named("structure");
  WalkSmbiosTable(sim::serverSmbiosTable().bytes(), root);
  return root.ToString();
}

std::string fruTree() {
  const auto image = FruImage()
                         .Info(FruImage::kChassis, {FruImage::Text("CP-7"), FruImage::Text("CS-8")})
                         .Info(FruImage::kProduct, {FruImage::Text("M"), FruImage::Text("Card")})
                         .bytes();
  VxFruParser parser;
  parser.SetName("Mezz1");
  return parser.Parse(image, FruOutputMode::Full).ToString();
}

}  // namespace

void writeSeeds(Seeds& seeds) {
  // A document, a query path and a predicate, as the fuzzer takes them apart.
  const auto add = [&](const std::string& document, std::string_view path,
                       std::string_view predicate) {
    // The braces make a string of exactly these two characters; parentheses would mean a count and
    // a fill character. A length has one byte, so neither part may exceed 255: "parameter" with
    // "@name='count'" starts with 9 and 13.
    seeds.Add(std::string{static_cast<char>(path.size()), static_cast<char>(predicate.size())} +
              std::string(path) + std::string(predicate) + document);
  };
  add("<runTest device='commPort0' test='registerTest'>"
      "<parameter name='count' value='4K'/></runTest>",
      "parameter", "@name='count'");
  add("<runDiagnosis component='serial' device='commPort1'/>", ".", "@#device='port1'");
  add("<cancelTest/>", "..", "");
  // Zero bytes stand in an attribute, in the text and in the predicate, so the lengths 26 and 6
  // are given. Without them the document would end after "<a x='1".
  add(std::string("<a x='1\0'>t\0<b y='\0'/></a>", 26), "b", std::string_view("@y='\0'", 6));
  add("<errors><message name='open'>Open Error</message>"
      "<repair name='plug'>Fit the loopback plug</repair>"
      "<device class='serial'><test name='registerTest'>"
      "<error message='open' code='reg-open' repair='plug'/></test></device></errors>",
      "device/test/error", "@code='reg-open' @repair='plug'");
  add("<?xml version='1.0' encoding='UTF-8'?><!-- a reply -->"
      "<idResult><device name=\"commPort0\" class=\"serial\" caption=\"Serial Port\">"
      "ports &amp; &lt;plugs&gt; &#65;&#x42;<![CDATA[<raw>]]>"
      "<property name='bus' value='ISA'/></device></idResult>",
      "device/property", "$bus='ISA'");
  add(smbiosTree(), "structure", "@#name='BOARDINFO'");
  add(fruTree(), "property", "!value='x'");

  for (const char* name : XmlVocabulary) seeds.Word(name);
  // Openings and closings are separate words, so that the fuzzer can also leave them unbalanced.
  // The words from ".." on are pieces of paths and predicates.
  for (const char* syntax : {"<?xml version='1.0'?>",
                             "<?",
                             "?>",
                             "<!--",
                             "-->",
                             "<![CDATA[",
                             "]]>",
                             "/>",
                             "</",
                             "='",
                             "=\"",
                             "&amp;",
                             "&lt;",
                             "&gt;",
                             "&quot;",
                             "&apos;",
                             "&#",
                             "&#x",
                             "..",
                             "./",
                             "@",
                             "@#",
                             "@!",
                             "@*",
                             "$",
                             "[@",
                             "']"}) {
    seeds.Word(syntax);
  }
}

}  // namespace comprobe::test
