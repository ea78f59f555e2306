#include "common/xml/xmlattribute.h"

#include <ostream>

#include "common/memory/allocation.h"
#include "common/persistence/archive.h"
#include "common/text/format.h"
#include "common/text/numbers.h"
#include "common/text/strings.h"
#include "common/xml/characters.h"

namespace comprobe {

void XmlAttribute::SetValue(int32_t value, int base) {
  value_ = base == 8 ? stringPrintf("%o", static_cast<uint32_t>(value)) : intToString(value, base);
}

void XmlAttribute::SetValue(double value) { value_ = realToString(value); }

std::ostream& XmlAttribute::Write(std::ostream& stream) const {
  std::string text;
  AppendTo(text);
  return stream << text;
}

void XmlAttribute::AppendTo(std::string& out) const {
  if (name_.empty()) return;
  out += name_;
  out += "=\"";
  appendEscapedValue(out, value_);
  out += '"';
}

void XmlAttribute::Stream(ptstream& stream, bool out, int32_t /*version*/) {
  Archive archive(stream, out);
  archive.String(name_);
  archive.String(value_);
}

std::unique_ptr<Persistent> XmlAttribute::Clone() const { return makeOrNull<XmlAttribute>(*this); }

bool nameLess(const XmlAttribute& a, const XmlAttribute& b) {
  return compareNoCase(a.name(), b.name()) < 0;
}

}  // namespace comprobe
