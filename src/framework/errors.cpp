#include "framework/errors.h"

#include <exception>
#include <utility>

#include "common/errors/errorcatalogue.h"

namespace comprobe {

KorError cataloguedError(std::string message, std::string details) {
  KorError error(std::move(message), std::move(details));
  error.Translate(kFrontEnd, kFrontEnd);
  return error;
}

KorError internalError(std::string details) {
  return cataloguedError("Ostrel Diagnostics internal error", std::move(details));
}

std::optional<std::string> caughtText() {
  try {
    throw;
  } catch (const char* text) {
    return text != nullptr ? text : "";
  } catch (const std::string& text) {
    return text;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace comprobe
