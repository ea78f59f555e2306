#include "tools/console/options.h"

#include <iomanip>
#include <iostream>
#include <stdexcept>
#include <string_view>

#include "sim/windows/serialfaults.h"

namespace console {
namespace {

constexpr const char* kHelp = R"(Usage: comprobe-console [OPTION]... [COMMAND]...

Finds this machine's serial ports with comprobe.dll and runs every test that it
offers. Given XML commands, it runs those instead and prints events and replies;
from the project's folder, on the simulated machine:

  scripts/run "<id/>" "<runTest device='commPort0' test='externalTest'/>"

The ports are known only after <id/>, which names them commPort0, commPort1, ...

Options:
  --offline           run as from the diagnostics boot media, which adds the
                      register test and the internal loopback test
  --quick             send at 115200 baud only
  --language=CODE     use the catalogues of this language (default: en)
  --debug             show the library's trace
  --simulate[=FAULT]  test a simulated machine with two ports, not this one
  --help              show this text

Every test reads the UART through the kernel driver or the health driver. With
neither of them a good port fails too: rule that out before replacing hardware.

The exit status is 0 when all went well, 1 when a test or a command failed or no
port was found, and 2 when the library could not be run.

A fault that fails the external loopback test makes the test ask for the plug,
as a missing plug does, and try once more: press Enter to answer.

Faults of the simulated machine; all but no-driver are on its first port:
)";

constexpr int kNameWidth = 20;

}  // namespace

Options Options::Parse(std::span<char*> arguments) {
  Options options;
  for (const std::string_view argument : arguments) {
    const std::string value(argument.substr(argument.find('=') + 1));
    if (argument == "--help") {
      options.help = true;
    } else if (argument == "--offline") {
      options.offline = true;
    } else if (argument == "--quick") {
      options.quick = true;
    } else if (argument == "--debug") {
      options.debug = true;
    } else if (argument.starts_with("--language=")) {
      options.language = value;
    } else if (argument == "--simulate") {
      options.simulate = "";
    } else if (argument.starts_with("--simulate=")) {
      options.simulate = value;
    } else if (argument.starts_with('<')) {
      options.commands.emplace_back(argument);
    } else {
      throw std::runtime_error("unknown argument " + std::string(argument) + "; try --help");
    }
  }
  return options;
}

void printHelp() {
  std::cout << kHelp << std::left;
  for (const sim::SerialFault& fault : sim::serialFaults()) {
    std::cout << "  " << std::setw(kNameWidth) << fault.name << fault.description << '\n';
  }
}

}  // namespace console
