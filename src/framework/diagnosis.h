#pragma once

#include <string>
#include <utility>

#include "common/persistence/persistent.h"
#include "common/xml/xmlobject.h"

namespace comprobe {

class Device;

inline constexpr const char* kDiagnosisResult = "diagnosisResult";

/// A check of a device that takes no settings and has no retries. "runDiagnosis" runs all that the
/// device has.
class Diagnosis : public Persistent {
 public:
  void Stream(ptstream& stream, bool out, int32_t version) override;

  /// Appends the findings to `result` and sets its "currentState" to "passed", "failed" or
  /// "unavailable". Any other state, or none, counts as failed.
  virtual void Execute(const XmlObject& command, XmlObject& result) = 0;

  /// The "diagnosisResult" element. Whatever `Execute` raises becomes its "error" child.
  XmlObject Run(const XmlObject& command);

  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  const std::string& description() const { return description_; }

  /// The caption, or the name in its place.
  const std::string& label() const { return caption_.empty() ? name_ : caption_; }

  /// Whether `AddError` was ever called.
  bool failed() const { return failed_; }

  /// The device that owns the diagnosis, or null.
  Device* device() const { return device_; }
  void SetDevice(Device* device) { device_ = device; }

 protected:
  Diagnosis() = default;
  Diagnosis(std::string name, Device* device) : name_(std::move(name)), device_(device) {}

  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  void SetDescription(std::string description) { description_ = std::move(description); }

  // The findings, one child of `result` each. A null `device` stands for the diagnosis's own.

  void AddInfo(XmlObject& result, const std::string& caption, const Device* device = nullptr) const;

  /// Leaves "currentState" to `Execute`.
  void AddError(XmlObject& result, const std::string& message, const std::string& detailsKey,
                const Device* device = nullptr);
  static void AddWarning(XmlObject& result, const std::string& messageKey,
                         const std::string& detailsKey);
  static void AddTextFile(XmlObject& result, const std::string& fileName);

  /// Offers the user a "deviceAction" command.
  void AddDeviceAction(XmlObject& result, const std::string& action, const std::string& caption,
                       const Device* device = nullptr, const Device* subDevice = nullptr) const;

 private:
  const Device& DeviceOr(const Device* device) const;
  std::string DetailsOfCaughtFailure() const;

  std::string name_;
  Device* device_ = nullptr;
  std::string caption_;
  std::string description_;
  bool failed_ = false;
};

}  // namespace comprobe
