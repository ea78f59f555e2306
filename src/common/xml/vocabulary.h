#pragma once

#include <array>

/// The element and attribute names that the whole library shares, so that each is spelt once.
namespace comprobe::vocab {

#define NAME(identifier) inline constexpr const char* identifier = #identifier;
#define SPELT(identifier, text) inline constexpr const char* identifier = text;
#define AGAIN(identifier)
#define EXTRA(identifier) NAME(identifier)
#include "common/xml/vocabulary.inc"
#undef NAME
#undef SPELT
#undef AGAIN
#undef EXTRA

}  // namespace comprobe::vocab

namespace comprobe {

/// The same names by index.
inline constexpr auto XmlVocabulary = std::to_array<const char*>({
#define NAME(identifier) vocab::identifier,
#define SPELT(identifier, text) vocab::identifier,
#define AGAIN(identifier) vocab::identifier,
#define EXTRA(identifier)
#include "common/xml/vocabulary.inc"
#undef NAME
#undef SPELT
#undef AGAIN
#undef EXTRA
});
static_assert(XmlVocabulary.size() == 782);

}  // namespace comprobe
