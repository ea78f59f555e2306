#include "framework/diagnosis.h"

#include "common/errors/errorcatalogue.h"
#include "common/persistence/archive.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "framework/errors.h"
#include "framework/stopwatch.h"
#include "framework/testcomponent.h"

namespace comprobe {
namespace {

std::string componentNameOr(const std::string& fallback) {
  const TestComponent* component = InstalledComponent::Current();
  return component != nullptr ? component->GetName() : fallback;
}

void fail(XmlObject& result, const KorError& error) {
  result.AddChild(error.ToXml());
  result.SetAttribute(vocab::currentState, vocab::failed);
}

}  // namespace

void Diagnosis::Stream(ptstream& stream, bool out, int32_t /*version*/) {
  Archive archive(stream, out);
  archive.String(name_);
  archive.Pointer(device_);
  archive.String(caption_);
  archive.String(description_);
}

XmlObject Diagnosis::Run(const XmlObject& command) {
  const Stopwatch stopwatch;
  XmlObject result = XmlObject::Named(kDiagnosisResult);
  result.SetAttribute(vocab::component, componentNameOr(command.GetAttribute(vocab::component)));
  result.SetAttribute(vocab::device,
                      device_ != nullptr ? device_->name() : command.GetAttribute(vocab::device));
  result.SetAttribute(vocab::Diagnosis, name_);
  try {
    if (device_ == nullptr) throw KorError(kDeviceNotFound);
    Execute(command, result);
  } catch (KorError& error) {
    device_ != nullptr ? error.Translate(device_->ClassKeyword(), name_)
                       : error.Translate(kFrontEnd, kFrontEnd);
    fail(result, error);
  } catch (...) {
    fail(result, internalError(DetailsOfCaughtFailure()));
  }
  result.SetAttribute(vocab::testTime, stopwatch.ElapsedText());
  return result;
}

std::string Diagnosis::DetailsOfCaughtFailure() const {
  const std::string source = device_ != nullptr ? device_->name() + ", " + name_ : name_;
  const std::optional<std::string> text = caughtText();
  return text ? source + ", " + *text : source;
}

const Device& Diagnosis::DeviceOr(const Device* device) const {
  if (device != nullptr) return *device;
  if (device_ == nullptr) throw KorError(kDeviceNotFound);
  return *device_;
}

void Diagnosis::AddInfo(XmlObject& result, const std::string& caption, const Device* device) const {
  XmlObject info = XmlObject::Named(vocab::info);
  info.SetAttribute(vocab::component, componentNameOr(""));
  info.SetAttribute(vocab::device, DeviceOr(device).name());
  info.SetAttribute(vocab::caption, caption);
  result.AddChild(std::move(info));
}

void Diagnosis::AddError(XmlObject& result, const std::string& message,
                         const std::string& detailsKey, const Device* device) {
  KorError error(message, translate(detailsKey));
  error.Translate(DeviceOr(device).ClassKeyword(), name_);
  result.AddChild(error.ToXml());
  failed_ = true;
}

void Diagnosis::AddWarning(XmlObject& result, const std::string& messageKey,
                           const std::string& detailsKey) {
  result.AddChild(KorWarning(translate(messageKey), translate(detailsKey)).ToXml());
}

void Diagnosis::AddTextFile(XmlObject& result, const std::string& fileName) {
  result.AddChild(XmlObject::Named(vocab::formattedTextFile))
      .SetAttribute(vocab::filename, fileName);
}

void Diagnosis::AddDeviceAction(XmlObject& result, const std::string& action,
                                const std::string& caption, const Device* device,
                                const Device* subDevice) const {
  XmlObject offer = XmlObject::Named(vocab::deviceAction);
  offer.SetAttribute(vocab::caption, caption);
  offer.SetAttribute(vocab::component, componentNameOr(""));
  offer.SetAttribute(vocab::device, DeviceOr(device).name());
  if (subDevice != nullptr) offer.SetAttribute(vocab::subDevice, subDevice->name());
  offer.AddChild(XmlObject::Named(action));
  result.AddChild(std::move(offer));
}

}  // namespace comprobe
