#include <cstddef>

#include "hardware/health/catalogue/catalogue.h"
#include "tests/fuzz/seeds.h"
#include "vm/osi/healthdriverrequest.h"

namespace comprobe::test {
namespace {

// An entry of the record type, with small numbers for its enumerations and some text.
QuillEntry entryOf(const QuillClass& quillClass, const QuillRecordType& recordType) {
  QuillEntry entry;
  entry.length = sizeof entry;
  entry.id = recordType.GetCode();
  entry.severity = 2;
  entry.classNumber = static_cast<uint16_t>(quillClass.GetNumber());
  entry.code = static_cast<uint16_t>(recordType.GetCode());
  entry.initialUpdate = {19, 99, 12, 31, 23, 59};
  entry.lastUpdate = {20, 0, 1, 2, 3, 4};
  entry.count = 3;
  for (size_t i = 0; i < entry.body.size(); ++i) {
    entry.body[i] = static_cast<uint8_t>(i % 8 < 4 ? i % 4 : 'A' + i % 26);
  }
  return entry;
}

// The same entry with every other byte FFh: no valid time, no enumerator, no terminator.
QuillEntry saturated(QuillEntry entry) {
  const uint16_t classNumber = entry.classNumber;
  const uint16_t code = entry.code;
  for (uint8_t& byte : writableBytesOf(entry)) byte = 0xFF;
  entry.classNumber = classNumber;
  entry.code = code;
  return entry;
}

}  // namespace

void writeSeeds(Seeds& seeds) {
  const QuillTypeLibrary types;
  const Catalogue catalogue = buildCatalogue(types);
  for (const auto& quillClass : catalogue.classes) {
    for (const QuillRecordType* recordType : quillClass->GetRecordTypes()) {
      const QuillEntry entry = entryOf(*quillClass, *recordType);
      seeds.Add(bytesOf(entry));
      seeds.Add(bytesOf(saturated(entry)));
      seeds.Word(bytesOf(entry).Clip(offsetof(QuillEntry, classNumber), 4));
    }
  }

  // Entries cut short, in the header and in the body.
  const QuillClass& first = *catalogue.classes.front();
  const QuillEntry entry = entryOf(first, *first.GetRecordTypes().Next());
  for (const size_t size : {0, 1, 11, 12, 39, 40, 41, 100, 255}) {
    seeds.Add(bytesOf(entry).Clip(0, size));
  }
}

}  // namespace comprobe::test
