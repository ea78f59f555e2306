/*
 * Drives the exported functions the way a front end does and records what comes back. Construction
 * starts the component and discovers its lamps; destruction ends it and resets the shared script.
 * Commands pass through Execute, which copies the reply and frees the library's result, while Send
 * first clears the events and operations of earlier commands. Events arrive through a plain C
 * callback, which finds the object through a file-level pointer, so only one can be in use at a
 * time.
 */
#include "tests/framework/frontend.h"

#include <cstring>
#include <mutex>

#include "common/text/strings.h"
#include "tests/support/files.h"

namespace comprobe::test {
namespace {

// The callback has no argument for an object, so the constructor sets this before it starts
// anything that can send events.
FrontEnd* current = nullptr;
// Guards the callback's additions to the events, since they can come from more than one thread.
std::mutex eventsMutex;

}  // namespace

std::string brief(const XmlObject& element) {
  std::string line = element.name();
  for (const XmlAttribute& attribute : element.attributes()) {
    // The time stamp differs from run to run, so it is left out; testTime is another name and
    // stays.
    if (attribute.name() != "time") line += " " + attribute.name() + "=" + attribute.value();
  }
  if (!element.text().empty()) line += " '" + trimBlanks(element.text()) + "'";
  for (const XmlObject& child : element.children()) line += " {" + brief(child) + "}";
  return line;
}

FrontEnd::FrontEnd() {
  current = this;
  registerLampClasses();
  Start();
  Send("<id/>");
}

FrontEnd::~FrontEnd() {
  // Uninitialize notes itself and so would call the hook, which may refer to locals of a test that
  // has already returned.
  script().hook = nullptr;
  Uninitialize(nullptr);
  script() = {};
}

void FrontEnd::Start(const std::string& attributes) {
  Initialize(("<start " + attributes + "/>").c_str());
  SetCallback(Callback);
  FreeLastSetCallbackResult();
}

XmlObject FrontEnd::Send(const std::string& command) {
  events.clear();
  script().operations.clear();
  return Execute(command);
}

XmlObject FrontEnd::Execute(const std::string& command) {
  // The text is copied into a string before the next call releases the library's own.
  const std::string reply = ExecuteXMLCommand(command.c_str());
  FreeLastExecuteXMLCommandResult();
  return XmlObject(reply);
}

XmlObject FrontEnd::RunBlink(const std::string& attributes) {
  return Send("<runTest device='lamp0' test='blink' " + attributes + "/>");
}

// Goes through Execute so that the events of the run being cancelled are kept.
XmlObject FrontEnd::CancelBlink() { return Execute("<cancelTest device='lamp0' test='blink'/>"); }

Lamp& FrontEnd::lamp() { return dynamic_cast<Lamp&>(*theTestComponent->FindDevice("lamp0")); }

LampTest& FrontEnd::blink() { return dynamic_cast<LampTest&>(*lamp().FindTest("blink")); }

void FrontEnd::UseErrorCatalogue() {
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

char* FrontEnd::Callback(const char* event) {
  const XmlObject element(event);
  {
    const std::scoped_lock lock(eventsMutex);
    current->events.push_back(brief(element));
  }
  // The lock is already released here, so the handler may send a command that raises further
  // events without locking the mutex twice.
  const auto reply = current->onEvent ? current->onEvent(element) : std::nullopt;
  if (!reply) return nullptr;
  return std::strcpy(static_cast<char*>(KorAlloc(reply->size() + 1)), reply->c_str());
}

}  // namespace comprobe::test
