#pragma once

#include <exception>
#include <string>
#include <type_traits>

#include "common/errors/korerror.h"

namespace comprobe::test {

/// The message of the `Error` that `action` raises, or "nothing raised". Any other exception fails
/// the test.
template <typename Error, typename Action>
std::string raised(Action action) {
  try {
    action();
  } catch (const Error& error) {
    if constexpr (std::is_base_of_v<KorWarning, Error>) {
      return error.message();
    } else if constexpr (std::is_same_v<Error, const char*>) {
      return error;
    } else {
      return error.what();
    }
  }
  return "nothing raised";
}

}  // namespace comprobe::test
