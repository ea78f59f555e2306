/*
 * Implements the fixture that stands between a test and the exported functions. Each test gets a
 * started component with two lamps, and the destructor restores the default script so that nothing
 * leaks into the next test. A command goes in as text and its reply comes back as an XmlObject,
 * while events are gathered by the callback in the order of arrival. The references to lamps and
 * tests are looked up in the installed component on each call.
 */
#include "tests/framework/lampfixture.h"

#include <cstring>
#include <mutex>

#include "common/text/strings.h"
#include "tests/support/files.h"

namespace comprobe::test {
namespace {

LampFixture* current = nullptr;
std::mutex eventsMutex;

}  // namespace

// Nested elements are written by recursion: an element a with x='1', a time, the text hi and a
// child b becomes a x=1 'hi' {b}.
std::string brief(const XmlObject& element) {
  std::string line = element.name();
  for (const XmlAttribute& attribute : element.attributes()) {
    if (attribute.name() != "time") line += " " + attribute.name() + "=" + attribute.value();
  }
  if (!element.text().empty()) line += " '" + trimBlanks(element.text()) + "'";
  for (const XmlObject& child : element.children()) line += " {" + brief(child) + "}";
  return line;
}

LampFixture::LampFixture() {
  current = this;
  registerLampClasses();
  Start();
  Send("<id/>");
}

LampFixture::~LampFixture() {
  // This order matters: Uninitialize still reaches the hook through note, so the hook must go
  // first, and the script is reset last.
  script().hook = nullptr;
  Uninitialize(nullptr);
  script() = {};
}

void LampFixture::Start(const std::string& attributes) {
  Initialize(("<start " + attributes + "/>").c_str());
  SetCallback(Callback);
  FreeLastSetCallbackResult();
}

XmlObject LampFixture::Send(const std::string& command) {
  // The events are cleared without taking the mutex, so a command sent while another is still
  // raising events belongs in Execute.
  events.clear();
  script().operations.clear();
  return Execute(command);
}

XmlObject LampFixture::Execute(const std::string& command) {
  const std::string reply = ExecuteXMLCommand(command.c_str());
  FreeLastExecuteXMLCommandResult();
  return XmlObject(reply);
}

XmlObject LampFixture::RunBlink(const std::string& attributes) {
  return Send("<runTest device='lamp0' test='blink' " + attributes + "/>");
}

XmlObject LampFixture::CancelBlink() {
  return Execute("<cancelTest device='lamp0' test='blink'/>");
}

// Needs an installed component that has a lamp0. Another <id/> deletes the lamps and makes new
// ones, so the reference must not be kept across it.
Lamp& LampFixture::lamp() {
  return dynamic_cast<Lamp&>(*InstalledComponent::Current()->FindDevice("lamp0"));
}

LampTest& LampFixture::blink() { return dynamic_cast<LampTest&>(*lamp().FindTest("blink")); }

void LampFixture::UseErrorCatalogue() {
  // A raised text is matched to a message, then to a code under the device class and test: Dark
  // raised by look on a lamp gives look-dark. The file must exist before the translator is
  // started.
  writeFile("sdl.err.xml", R"(<errors>
    <message name='dark'>Dark</message>
    <message name='range'>Parameter outside acceptable range</message>
    <message name='device'>Device not found</message>
    <message name='test'>Test not found</message>
    <message name='internal'>Ostrel Diagnostics internal error</message>
    <repair name='swap'>Swap the bulb</repair>
    <device class='lamp'>
      <test name='blink'>
        <error message='dark' code='blink-dark' repair='swap'/><error message='range' code='blink-range'/>
      </test>
      <test name='ID'><error message='dark' code='id-dark'/></test>
      <test name='look'><error message='dark' code='look-dark'/></test>
    </device>
    <device class='frontEnd'><test name='frontEnd'>
      <error message='range' code='front-range'/><error message='device' code='front-device'/>
      <error message='test' code='front-test'/><error message='internal' code='front-internal'/>
    </test></device>
  </errors>)");
  InitializeTCTranslator("en");
}

char* LampFixture::Callback(const char* event) {
  const XmlObject element(event);
  {
    const std::scoped_lock lock(eventsMutex);
    current->events.push_back(brief(element));
  }
  const auto reply = current->onEvent ? current->onEvent(element) : std::nullopt;
  if (!reply) return nullptr;
  // The reply is handed over in memory from KorAlloc, with one byte more than its length for the
  // terminating zero. Null means that there is no reply.
  return std::strcpy(static_cast<char*>(KorAlloc(reply->size() + 1)), reply->c_str());
}

}  // namespace comprobe::test
