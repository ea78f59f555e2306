#include "tools/console/resultline.h"

#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <utility>

namespace console {
namespace {

constexpr int kCaptionWidth = 22;
constexpr int kAllDots = 10;

void printError(const Element& error) {
  const std::string code = error["errorCode"];
  std::cout << "FAILED  " << error["caption"];
  if (code.find_first_not_of('0') != std::string::npos) std::cout << " (error " << code << ')';

  const std::string repair = error.Child("repairAction").text;
  if (!repair.empty()) std::cout << "\n    " << repair;
}

}  // namespace

ResultLine::ResultLine(std::string caption) : caption_(std::move(caption)) { Draw(0); }

void ResultLine::Advance(const Element& update) {
  // A failure reports 100 percent too.
  if (update["currentState"] == "failed") return;
  Draw(std::atoi(update["percentComplete"].c_str()) * kAllDots / 100);
}

void ResultLine::Interrupt() {
  if (std::exchange(started_, false)) std::cout << '\n';
  dots_ = 0;
}

void ResultLine::Finish(const Element& result) {
  Draw(dots_);
  std::cout << std::string(kAllDots - dots_, ' ') << "  ";
  if (result["currentState"] == "failed") {
    printError(result.Child("error"));
  } else {
    std::cout << result["currentState"];
  }
  std::cout << '\n';
}

void ResultLine::Draw(int dots) {
  if (!std::exchange(started_, true)) {
    std::cout << "  " << std::left << std::setw(kCaptionWidth) << caption_ << "  ";
  }
  for (; dots_ < dots && dots_ < kAllDots; ++dots_) std::cout << '.';
  std::cout.flush();
}

}  // namespace console
