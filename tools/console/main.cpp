// A small front end: the means to run comprobe.dll by hand, and an example of its use.

#include <exception>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "tools/console/element.h"
#include "tools/console/options.h"
#include "tools/console/prompt.h"
#include "tools/console/resultline.h"
#include "tools/console/testbed.h"

namespace console {
namespace {

enum ExitStatus { kAllWell, kFailed, kCannotRun };

class FrontEnd {
 public:
  explicit FrontEnd(const Options& options) : options_(options), testbed_(options) {
    const std::string debug = options.debug ? "1" : "0";
    testbed_.library().Start(options.language,
                             "<initialize component='comprobe' debugEnabled='" + debug + "'/>",
                             [this](const std::string& event) { return OnEvent(event); });
  }

  /// Runs the user's commands, and prints all that the library says.
  bool RunCommands() {
    bool allWell = true;
    for (const std::string& command : options_.commands) {
      std::cout << "> " << command << '\n';
      const std::string text = testbed_.library().Execute(command);
      std::cout << text << (text.empty() || text.ends_with('\n') ? "\n" : "\n\n");

      const Element reply = Element::Parse(text);
      if (reply.name == "error" || !reply.Child("error").name.empty()) allWell = false;
    }
    return allWell;
  }

  /// Runs every test of every port.
  bool TestEverything() {
    std::cout << "comprobe " << Ask("<getDiagVersion/>").text
              << (testbed_.isSimulated() ? " on a simulated machine\n" : "\n");
    for (const Element& port : Ask("<id/>").children) {
      std::cout << '\n' << port["caption"] << ' ' << port["description"] << '\n';
      for (const Element& child : port.children) {
        if (child.name == "test") RunTest(port, child);
        if (child.name == "error") throw std::runtime_error(child["caption"]);
      }
    }
    PrintTotals();
    return run_ > 0 && failed_ == 0;
  }

 private:
  Element Ask(const std::string& command) {
    Element reply = Element::Parse(testbed_.library().Execute(command));
    if (reply.name == "error") throw std::runtime_error(reply["caption"] + ": " + reply.text);
    return reply;
  }

  void RunTest(const Element& port, const Element& test) {
    line_.emplace(test["caption"]);
    const Element result = Ask("<runTest device='" + port["name"] + "' test='" + test["name"] +
                               "' retries='0' quick='" + (options_.quick ? "1" : "0") + "'/>");
    line_->Finish(result);
    line_.reset();
    ++run_;
    if (result["currentState"] != "passed") ++failed_;
  }

  void PrintTotals() const {
    std::cout << '\n';
    if (run_ == 0) {
      std::cout << "No serial port was found.\n";
    } else {
      std::cout << run_ - failed_ << " of " << run_ << (run_ == 1 ? " test" : " tests") << " passed"
                << (failed_ > 0 ? ", " + std::to_string(failed_) + " failed.\n" : ".\n");
    }
  }

  std::string OnEvent(const std::string& text) {
    if (!options_.commands.empty()) std::cout << text << std::flush;

    const Element event = Element::Parse(text);
    if (event.name == "diagUpdate" && line_) line_->Advance(event);
    if (event.name != "diagPrompt") return {};

    if (line_) line_->Interrupt();
    std::string answer = askUser(event, line_ ? "    " : "");
    testbed_.PromptAnswered();
    return answer;
  }

  const Options& options_;
  std::optional<ResultLine> line_;  ///< Of the test that is running.
  int run_ = 0;
  int failed_ = 0;
  Testbed testbed_;
};

ExitStatus run(const Options& options) {
  if (options.help) {
    printHelp();
    return kAllWell;
  }
  FrontEnd frontEnd(options);
  const bool allWell =
      options.commands.empty() ? frontEnd.TestEverything() : frontEnd.RunCommands();
  return allWell ? kAllWell : kFailed;
}

}  // namespace
}  // namespace console

int main(int argc, char** argv) {
  try {
    return console::run(console::Options::Parse({argv + 1, argv + argc}));
  } catch (const std::exception& error) {
    std::cerr << "comprobe-console: " << error.what() << '\n';
    return console::kCannotRun;
  }
}
