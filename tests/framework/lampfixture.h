#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/xml/xmlobject.h"
#include "tests/framework/lamps.h"

namespace comprobe::test {

/// An element on one line, in its own order, without its time stamp or the blanks around its text:
/// "name a=1 b=2 'text' {child} {child}".
std::string brief(const XmlObject& element);

/// Drives the exports. It starts with the component "lamps", its callback and two discovered lamps.
class LampFixture : public testing::Test {
 protected:
  LampFixture();
  ~LampFixture() override;

  /// `Initialize` and `SetCallback`.
  static void Start(const std::string& attributes = "component='lamps'");

  /// Forgets the events and operations so far, and sends a command.
  XmlObject Send(const std::string& command);

  /// The same, forgetting nothing.
  static XmlObject Execute(const std::string& command);
  XmlObject RunBlink(const std::string& attributes = "");
  static XmlObject CancelBlink();

  static Lamp& lamp();
  static LampTest& blink();

  /// Starts the translator with an error catalogue whose codes tell where an entry was found.
  static void UseErrorCatalogue();

  /// In `brief` form.
  std::vector<std::string> events;

  /// Sees each event on the thread that sent it, and gives the callback's reply.
  std::function<std::optional<std::string>(const XmlObject& event)> onEvent;

 private:
  static char* Callback(const char* event);
};

}  // namespace comprobe::test
