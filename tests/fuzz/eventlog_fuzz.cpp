// The input is an entry of the event log. Chance rarely meets a class and code of the catalogue, so
// it is decoded a second time with both made small.

#include "hardware/health/windowsfacade.h"
#include "tests/fuzz/fuzzer.h"

namespace comprobe::test {
namespace {

void decode(ByteView entry) {
  static WindowsHealthDriverFacadeImpl facade;
  const std::unique_ptr<QuillRecord> record = facade.decodeEntry(entry);
  for (const PropertyData* member : record->GetData()->GetProperties()) {
    require(member->GetValue()->ToString().size() <= 228, "no text runs past the entry");
  }
}

}  // namespace

void fuzz(ByteView input) {
  decode(input);

  QuillEntry entry;
  input.CopyTo(writableBytesOf(entry));
  entry.classNumber %= 40;
  entry.code %= 64;
  decode(bytesOf(entry));
}

}  // namespace comprobe::test
