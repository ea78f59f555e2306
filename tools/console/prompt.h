#pragma once

#include <string>
#include <string_view>

#include "tools/console/element.h"

namespace console {

/// Shows a "diagPrompt" after `indent`, waits for the user, and answers the callback's reply. An
/// empty line or the end of the input chooses the first option.
std::string askUser(const Element& prompt, std::string_view indent);

}  // namespace console
