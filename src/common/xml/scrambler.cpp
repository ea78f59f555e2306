#include "common/xml/scrambler.h"

#include <algorithm>

#include "settings.h"

namespace comprobe {
namespace {

using settings::kScramblerKey;

static_assert(kScramblerKey.size() == 67 &&
                  std::ranges::all_of(kScramblerKey, [](char c) { return c >= ' ' && c <= '~'; }),
              "COMPROBE_SCRAMBLER_KEY must be 67 printable ASCII characters.");

void shiftByKey(std::span<char> text, int direction) {
  for (size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char>(text[i] + direction * kScramblerKey[i % kScramblerKey.size()]);
  }
}

}  // namespace

void scrambleText(std::span<char> text) { shiftByKey(text, +1); }

void unscrambleText(std::span<char> text) { shiftByKey(text, -1); }

}  // namespace comprobe
