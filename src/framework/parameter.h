#pragma once

#include <string>
#include <utility>

#include "common/persistence/persistent.h"
#include "common/xml/xmlobject.h"

namespace comprobe {

/// A setting of a test, which the front end gives as an attribute of the "runTest" command.
class Parameter : public Persistent {
 public:
  void Stream(ptstream& stream, bool out, int32_t version) override;

  /// The "parameter" element that describes the setting. The present value is not in it.
  virtual XmlObject ToXml() const;

  /// Takes the front end's text, which is empty when it gave none, or raises `FrontendError`.
  virtual void SetValue(const std::string& text) = 0;
  virtual void SetInfo(std::string name, std::string caption, std::string description);
  virtual std::string DefaultValueText() const = 0;
  virtual std::string TypeName() const = 0;

  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  const std::string& description() const { return description_; }
  void SetName(std::string name) { name_ = std::move(name); }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  void SetDescription(std::string description) { description_ = std::move(description); }

 protected:
  Parameter() = default;
  Parameter(std::string name, std::string caption, std::string description);

 private:
  std::string name_;
  std::string caption_;
  std::string description_;
};

}  // namespace comprobe
