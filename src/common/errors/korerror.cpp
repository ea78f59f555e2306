#include "common/errors/korerror.h"

#include "common/errors/errorcatalogue.h"
#include "common/text/strings.h"
#include "common/text/translator.h"
#include "common/time/clock.h"
#include "common/time/timeformat.h"
#include "common/xml/vocabulary.h"

namespace comprobe {

XmlObject KorWarning::ToXml() const {
  XmlObject element = XmlObject::Named(vocab::warning, details_);
  element.SetAttribute(vocab::caption, translate(message_));
  return element;
}

XmlObject KorError::ToXml() const {
  XmlObject element = KorWarning::ToXml();
  element.SetName(vocab::error);
  element.SetAttribute("time", trimBlanks(formatCTime(currentTime())));
  if (!errorCode_.empty()) element.SetAttribute(vocab::errorCode, errorCode_);
  if (!seed_.empty()) element.SetAttribute(vocab::Seed, seed_);
  if (!repairAction_.empty()) {
    element.AddChild(XmlObject::Named(vocab::repairAction, repairAction_));
  }
  return element;
}

std::string KorError::TypeName() const { return vocab::error; }

void KorError::Translate(const std::string& deviceClass, const std::string& testName) {
  translateError(*this, deviceClass, testName);
}

}  // namespace comprobe
