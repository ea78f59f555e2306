#include "tools/console/prompt.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace console {

std::string askUser(const Element& prompt, std::string_view indent) {
  const int count = static_cast<int>(prompt.children.size());
  std::cout << indent << prompt.text;
  if (count > 1) {
    for (int number = 1; const Element& option : prompt.children) {
      std::cout << "  [" << number++ << "] " << option["caption"];
    }
  } else {
    std::cout << ", then press Enter.";
  }
  // An answer from a pipe is not echoed, and so would not end the line.
  std::cout << '\n';

  std::string line;
  std::getline(std::cin, line);
  const int choice = std::clamp(std::atoi(line.c_str()), 1, std::max(count, 1));
  return "<answer value='" + std::to_string(choice - 1) + "'/>";
}

}  // namespace console
