#include "framework/prompt.h"

#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "framework/devicetypetable.h"
#include "framework/testcomponent.h"

namespace comprobe {
namespace {

const std::string& captionOr(const std::string& caption, const std::string& name) {
  return caption.empty() ? name : caption;
}

void addHotkeysAndImages(XmlObject& prompt) {
  const DeviceTypeTable table;
  size_t index = 0;
  for (XmlObject* option : prompt.GetChildren(vocab::option)) {
    const DeviceTypeTable::Row* row = table.Find(index++);
    if (row == nullptr) return;
    option->SetAttribute(vocab::hotkey, row->hotkey);
    option->SetAttribute(vocab::image, row->bitmap);
  }
}

}  // namespace

void Prompt::SendEvent(const std::string& caption, const std::string& description) {
  if (const TestComponent* component = InstalledComponent::Current()) {
    component->SendEvent(caption, description);
  }
}

std::string Prompt::SendToFrontEnd(const std::string& text) {
  const TestComponent* component = InstalledComponent::Current();
  return component != nullptr ? component->SendToFrontEnd(text) : std::string();
}

std::string Prompt::Ask(const Question& question) {
  const XmlObject element = ToXml(question);
  SendEvent(translate("Test Prompts User"),
            captionOr(context_.deviceCaption, context_.deviceName) + " - " +
                captionOr(context_.testCaption, context_.testName) + ";" + question.text);
  return XmlObject(SendToFrontEnd(element.ToString())).GetAttribute(vocab::value);
}

XmlObject Prompt::ToXml(const Question& question) const {
  XmlObject element = XmlObject::Named(vocab::diagPrompt, question.text);
  element.SetAttribute(vocab::test, context_.testName);
  element.SetAttribute(vocab::device, context_.deviceName);
  element.SetAttribute(vocab::type, question.type);
  element.SetAttribute(vocab::width, question.width);
  element.SetAttribute(vocab::height, question.height);
  element.SetIntAttribute(vocab::loop, context_.loopNumber);
  element.SetIntAttribute(vocab::recordNum, context_.recordNumber);
  for (const std::string& option : question.options) {
    element.AddChild(XmlObject::Named(vocab::option))
        .SetAttribute(vocab::caption, translate(option));
  }

  if (context_.superLedMode) {
    element.SetAttribute(vocab::titleCaption, translate("Super LED Test"));
    addHotkeysAndImages(element);
  }
  if (context_.blankTitle) element.SetAttribute(vocab::titleCaption, "  ");
  return element;
}

}  // namespace comprobe
