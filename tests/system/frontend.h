#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/xml/xmlobject.h"
#include "tests/support/windows/machine.h"
#include "tools/console/library.h"

namespace comprobe::test {

/// The built DLL, freshly loaded on the test's machine and started. It answers each prompt as a
/// user who puts in the plug that is at hand. Set the machine up first: the library looks at it
/// once.
class FrontEnd {
 public:
  /// `settings` are attributes of the command, here and below.
  explicit FrontEnd(const std::string& settings = {}, const std::string& language = "en");

  XmlObject Execute(const std::string& command);
  XmlObject Discover() { return Execute("<id/>"); }

  /// Runs a test of commPort0, without retries unless `settings` say otherwise.
  XmlObject RunTest(const std::string& test, const std::string& settings = {});

  /// One attribute of each event of that name that the latest command sent.
  std::vector<std::string> Seen(const std::string& event, const std::string& attribute) const;

  console::Library& library() { return library_; }

  /// Called from inside the callback.
  std::function<void(const XmlObject& event)> onEvent;

 private:
  std::string Receive(const std::string& text);

  std::vector<XmlObject> events_;
  std::unique_ptr<sim::ImportRedirection> attachment_;  // It outlives the library.
  console::Library library_;
};

/// Makes this the diagnostics boot media, where all three tests are offered.
void goOffline();

/// One attribute of each element that `path` leads to.
std::vector<std::string> valuesOf(const XmlObject& root, const std::string& path,
                                  const std::string& attribute);

/// The message of a failed "testResult", else its state.
std::string outcomeOf(const XmlObject& result);

}  // namespace comprobe::test
