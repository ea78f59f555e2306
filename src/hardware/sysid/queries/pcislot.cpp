#include "hardware/sysid/queries/pcislot.h"

#include "common/text/format.h"
#include "common/text/numbers.h"
#include "common/xml/vocabulary.h"
#include "common/xml/xmlobject.h"
#include "hardware/sysid/lhwlibrary.h"

namespace comprobe {

uint8_t GetPciSlotNumber(uint8_t bus, uint8_t device, uint8_t function) {
  const XmlObject summary(dvmGetPCISummary());
  const XmlObject* listed = summary.FindFirst(
      stringPrintf("structure[$bus='%d' $device='%d' $function='%d']", bus, device, function));
  if (listed == nullptr) return 0;
  return static_cast<uint8_t>(scanDecimal(listed->GetPropertyValue(vocab::slotNumber)));
}

}  // namespace comprobe
