/*
 * Drives the diagnostics library by XML commands, as a user interface would. A command goes out
 * through Execute, and the events that the library sends back meanwhile come in through Receive,
 * which stores them, shows them to onEvent and answers prompts. Execute empties the stored events
 * first, so Seen speaks of the latest command alone.
 */
#include "tests/system/frontend.h"

namespace comprobe::test {

FrontEnd::FrontEnd(const std::string& settings, const std::string& language) {
  // Attached before Start, so that the initialize command already meets the test's machine.
  attachment_ = machine().Attach(static_cast<HMODULE>(library_.module()));
  library_.Start(language, "<initialize component='comprobe' " + settings + "/>",
                 [this](const std::string& event) { return Receive(event); });
}

XmlObject FrontEnd::Execute(const std::string& command) {
  events_.clear();
  return XmlObject(library_.Execute(command));
}

XmlObject FrontEnd::RunTest(const std::string& test, const std::string& settings) {
  // Of two attributes with one name, the later counts.
  return Execute("<runTest device='commPort0' test='" + test + "' retries='0' " + settings + "/>");
}

std::vector<std::string> FrontEnd::Seen(const std::string& event,
                                        const std::string& attribute) const {
  std::vector<std::string> values;
  for (const XmlObject& element : events_) {
    if (element.HasName(event)) values.push_back(element.GetAttribute(attribute));
  }
  return values;
}

std::string FrontEnd::Receive(const std::string& text) {
  const XmlObject event(text);
  events_.push_back(event);
  // The event is stored and the prompt still open here, so a hook sees the state before the plug
  // goes in.
  if (onEvent) onEvent(event);
  if (!event.HasName("diagPrompt")) return {};
  // The plug has to be in before the answer returns, as the library then goes on with its test.
  machine().serialPorts.PlugIn();
  return "<answer value='0'/>";
}

void goOffline() { SetEnvironmentVariableA("VXDIAGS_CD", "1"); }

std::vector<std::string> valuesOf(const XmlObject& root, const std::string& path,
                                  const std::string& attribute) {
  std::vector<std::string> values;
  for (const XmlObject* element : root.Select(path)) {
    values.push_back(element->GetAttribute(attribute));
  }
  return values;
}

std::string outcomeOf(const XmlObject& result) {
  const std::string state = result.GetAttribute("currentState");
  // A port that the library does not know also ends here, as "Device not found".
  return state == "failed" ? result.GetValue("error/@caption") : state;
}

}  // namespace comprobe::test
