#include "common/threads/namedsemaphore.h"

#include "common/text/strings.h"

namespace comprobe {

std::string sanitizeSemaphoreName(std::string_view name) {
  constexpr std::string_view kForbidden = "/\\:*?\"<>|";
  std::string sanitized(name);
  for (char& c : sanitized) c = kForbidden.find(c) != std::string_view::npos ? '_' : toLowerChar(c);
  return sanitized;
}

}  // namespace comprobe
