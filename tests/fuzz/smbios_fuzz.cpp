#include "hardware/smbios/irqrouting.h"
#include "hardware/smbios/walk.h"
#include "tests/fuzz/fuzzer.h"

namespace comprobe::test {

void fuzz(ByteView input) {
  // The oldest version has types that later ones drop, and the newest has every field.
  for (const SmbiosVersion version : {SmbiosVersion{2, 0}, SmbiosVersion{3, 0}}) {
    SetSmbiosVersion(version.major, version.minor);
    XmlObject root = XmlObject::Named("structure");
    WalkSmbiosTable(input, root);
    const XmlObject readBack(root.ToString());
    require(readBack.children().size() == root.children().size(), "the tree's text parses again");
  }

  const PirTable routing(input);
  for (int i = 0; i < routing.SlotCount(); ++i) routing.SlotEntry(i);
}

}  // namespace comprobe::test
