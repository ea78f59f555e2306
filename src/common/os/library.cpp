#include "common/os/library.h"

namespace comprobe {

std::string moduleBaseName(std::string_view path) {
  const size_t separator = path.rfind('\\');
  if (separator != std::string_view::npos) path.remove_prefix(separator + 1);
  return std::string(path.substr(0, path.find(".dll")));
}

}  // namespace comprobe
