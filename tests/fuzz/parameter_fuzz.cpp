// The input is the text that a front end gives for a numeric parameter.

#include "common/errors/korerror.h"
#include "framework/numericparameter.h"
#include "tests/fuzz/fuzzer.h"

namespace comprobe::test {

void fuzz(ByteView input) {
  NumericParameter<int> parameter;
  parameter.Setup("count", "Count", "", 256, 1, 1'000'000);
  try {
    parameter.SetValue(std::string(input.Chars()));
    require(parameter.value() >= 1 && parameter.value() <= 1'000'000, "a value is within bounds");
  } catch (const FrontendError& error) {
    require(error.message() == "Parameter outside acceptable range", error.message().c_str());
  }
}

}  // namespace comprobe::test
