#include "common/errors/errorcatalogue.h"

#include <map>
#include <utility>

#include "common/errors/korerror.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"

namespace comprobe {
namespace {

// A pending text reads as its key.
std::string textOf(const LanguageText* reference) {
  if (reference == nullptr) return {};
  return reference->second.empty() ? reference->first : reference->second;
}

struct ErrorEntry {
  const LanguageText* message = nullptr;
  const LanguageText* repair = nullptr;
  std::string code;
};

using TextTable = std::map<std::string, const LanguageText*>;  // by name
using ErrorSet = std::map<std::string, ErrorEntry>;            // by English message
using TestTable = std::map<std::string, ErrorSet>;             // by test name

struct ErrorCatalogue {
  bool active = false;
  TextTable repairs;
  TextTable messages;
  std::map<std::string, TestTable> deviceClasses;
};

ErrorCatalogue& catalogue() {
  static ErrorCatalogue instance;
  return instance;
}

template <typename Table>
const typename Table::mapped_type* find(const Table& table, const std::string& key) {
  const auto entry = table.find(key);
  return entry != table.end() ? &entry->second : nullptr;
}

void registerText(TextTable& table, const std::string& name, const std::string& key) {
  if (key.empty() || table.contains(name)) return;
  const LanguageText* text = lookupLanguageText(key);
  if (text == nullptr) text = reservePendingText(key);
  if (text != nullptr) table.emplace(name, text);
}

void registerRepairText(const std::string& name, const std::string& key) {
  registerText(catalogue().repairs, name, key);
}

void registerMessageText(const std::string& name, const std::string& key) {
  registerText(catalogue().messages, name, key);
}

const LanguageText* findText(const TextTable& table, const std::string& name) {
  const auto* text = find(table, name);
  return text != nullptr ? *text : nullptr;
}

const LanguageText* findRepairText(const std::string& name) {
  return findText(catalogue().repairs, name);
}

const LanguageText* findMessageText(const std::string& name) {
  return findText(catalogue().messages, name);
}

void addDeviceClass(const std::string& deviceClass, TestTable&& tests) {
  catalogue().deviceClasses.try_emplace(deviceClass, std::move(tests));
}

const TestTable* findDeviceClass(const std::string& deviceClass) {
  return find(catalogue().deviceClasses, deviceClass);
}

const ErrorSet* findTest(const TestTable& tests, const std::string& name) {
  return find(tests, name);
}

const ErrorEntry* findErrorEntry(const ErrorSet& errors, const std::string& message) {
  return find(errors, message);
}

ErrorSet readErrors(const XmlObject& test) {
  ErrorSet errors;
  for (const XmlObject* error : test.GetChildren(vocab::error)) {
    const ErrorEntry entry{.message = findMessageText(error->GetAttribute(vocab::message)),
                           .repair = findRepairText(error->GetAttribute(vocab::repair)),
                           .code = error->GetAttribute(vocab::code)};
    // No error could ever match an entry without a message.
    if (entry.message != nullptr) errors.try_emplace(entry.message->first, entry);
  }
  return errors;
}

TestTable readTests(const XmlObject& device) {
  TestTable tests;
  for (const XmlObject* test : device.GetChildren(vocab::test)) {
    tests.try_emplace(test->GetAttribute(vocab::name), readErrors(*test));
  }
  return tests;
}

}  // namespace

void createErrorCatalogueTables() { catalogue(); }

void resetErrorCatalogue() { catalogue() = {.active = true}; }

void loadErrorCatalogue(const std::string& base) {
  if (!catalogue().active) return;

  XmlObject file;
  file.Load(base + ".err.xml");
  for (const XmlObject* repair : file.GetChildren(vocab::repair)) {
    registerRepairText(repair->GetAttribute(vocab::name), repair->text());
  }
  for (const XmlObject* message : file.GetChildren(vocab::message)) {
    registerMessageText(message->GetAttribute(vocab::name), message->text());
  }
  for (const XmlObject* device : file.GetChildren(vocab::device)) {
    addDeviceClass(device->GetAttribute(vocab::class_), readTests(*device));
  }
}

void translateError(KorError& error, const std::string& deviceClass, const std::string& testName) {
  const TestTable* tests = findDeviceClass(deviceClass);
  if (tests == nullptr) tests = findDeviceClass(kFrontEnd);
  if (tests == nullptr) return;

  const ErrorSet* errors = findTest(*tests, testName);
  if (errors == nullptr) errors = findTest(*tests, kFrontEnd);
  if (errors == nullptr) return;

  const ErrorEntry* entry = findErrorEntry(*errors, error.message());
  if (entry == nullptr) return;

  error.SetMessage(textOf(entry->message));
  if (!entry->code.empty()) error.SetErrorCode(entry->code);
  if (entry->repair != nullptr) error.SetRepairAction(textOf(entry->repair));
}

}  // namespace comprobe
