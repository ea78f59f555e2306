#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace sim {

/// The form in which the models compare the names that Windows takes in any case.
inline std::string lowerCase(std::string_view name) {
  std::string lowered(name);
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

}  // namespace sim
