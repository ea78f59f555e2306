#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/xml/xmlobject.h"

namespace comprobe {

/// What the user is asked, and how the front end is to show it.
struct Question {
  std::string text;
  std::vector<std::string> options;  ///< In English; they are translated on the way out.
  std::string type = "button";
  std::string width = "500";
  std::string height = "200";
};

/// Who is asking.
struct PromptContext {
  std::string testName;
  std::string deviceName;
  std::string testCaption;
  std::string deviceCaption;
  int32_t loopNumber = 0;
  int32_t recordNumber = 0;
  bool superLedMode = false;  ///< Option i gets the hotkey and image of `DeviceTypeTable` row i.
  bool blankTitle = false;
};

/// Carries a test's questions to the front end. A derived class may take them elsewhere.
class Prompt {
 public:
  virtual ~Prompt() = default;

  /// Without a component these send nothing, and the reply is empty.
  virtual void SendEvent(const std::string& caption, const std::string& description);
  virtual std::string SendToFrontEnd(const std::string& text);

  void SetContext(PromptContext context) { context_ = std::move(context); }

  /// Announces the question, sends it as a "diagPrompt" and answers the "value" of the reply. A
  /// reply that is not well-formed raises the parser's error.
  std::string Ask(const Question& question);

 private:
  XmlObject ToXml(const Question& question) const;

  PromptContext context_;
};

}  // namespace comprobe
