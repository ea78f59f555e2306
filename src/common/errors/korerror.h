#pragma once

#include <string>
#include <utility>

#include "common/xml/xmlobject.h"

namespace comprobe {

/// A message with the details of one occurrence. It is reported, never thrown.
class KorWarning {
 public:
  /// `message` is the English text, which is also the error catalogue's key.
  explicit KorWarning(std::string message, std::string details = {})
      : message_(std::move(message)), details_(std::move(details)) {}

  /// A "warning" element: the translated message as its caption, the details as its text.
  virtual XmlObject ToXml() const;
  virtual ~KorWarning() = default;

  std::string ToString() const { return ToXml().ToString(); }

  const std::string& message() const { return message_; }
  const std::string& details() const { return details_; }
  void SetMessage(std::string message) { message_ = std::move(message); }

 private:
  std::string message_;
  std::string details_;
};

/// The library's own failure: thrown by value, caught by reference, and filled from the error
/// catalogue before it is reported. It is no `std::exception`; handlers rely on telling them apart.
class KorError : public KorWarning {
 public:
  explicit KorError(std::string message, std::string details = {}, std::string seed = {})
      : KorWarning(std::move(message), std::move(details)), seed_(std::move(seed)) {}

  /// An "error" element, stamped with the present time.
  XmlObject ToXml() const override;
  virtual std::string TypeName() const;

  /// Takes message, code and repair text from the error catalogue, if it has an entry.
  void Translate(const std::string& deviceClass, const std::string& testName);

  const std::string& errorCode() const { return errorCode_; }
  const std::string& repairAction() const { return repairAction_; }
  const std::string& seed() const { return seed_; }
  void SetErrorCode(std::string code) { errorCode_ = std::move(code); }
  void SetRepairAction(std::string text) { repairAction_ = std::move(text); }

 private:
  std::string errorCode_ = "000000";
  std::string repairAction_;
  std::string seed_;
};

/// Bad input from the front end.
class FrontendError : public KorError {
 public:
  explicit FrontendError(std::string message, std::string details = {})
      : KorError(std::move(message), std::move(details)) {}
};

}  // namespace comprobe
