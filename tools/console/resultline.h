#pragma once

#include <string>

#include "tools/console/element.h"

namespace console {

/// One test's line of the report, written as the test goes so that it reads as well in a log as on
/// a screen:
///
///     Internal Loopback Test  ..........  passed
class ResultLine {
 public:
  explicit ResultLine(std::string caption);

  /// Draws the dots up to a "diagUpdate". They never go back, as a second try does.
  void Advance(const Element& update);

  /// Ends the line for something else to be printed. The next output starts it again.
  void Interrupt();

  /// Ends the line with a "testResult".
  void Finish(const Element& result);

 private:
  void Draw(int dots);

  std::string caption_;
  bool started_ = false;
  int dots_ = 0;
};

}  // namespace console
