// What a test is: its copy, its stored form and its description. testdriver.cpp runs it, and
// testprompts.cpp asks its questions.

#include "framework/test.h"

#include "common/persistence/archive.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "framework/device.h"

namespace comprobe {
namespace {

using Flag = bool TestFlags::*;

constexpr Flag kStoredFlags[] = {
    &TestFlags::interactive,    &TestFlags::requiresMedia, &TestFlags::requiresEquipment,
    &TestFlags::requiresWindow, &TestFlags::quick,         &TestFlags::complete,
    &TestFlags::localOnly,      &TestFlags::singleThread,  &TestFlags::fieldtest,
    &TestFlags::destructive,    &TestFlags::runMeNow,      &TestFlags::romTest,
};

constexpr std::pair<const char*, Flag> kDescribedFlags[] = {
    {vocab::interactive, &TestFlags::interactive},
    {vocab::requiresMedia, &TestFlags::requiresMedia},
    {vocab::requiresEquipment, &TestFlags::requiresEquipment},
    {vocab::quick, &TestFlags::quick},
    {vocab::complete, &TestFlags::complete},
    {vocab::requiresWindow, &TestFlags::requiresWindow},
    {vocab::localOnly, &TestFlags::localOnly},
    {vocab::singleThread, &TestFlags::singleThread},
    {vocab::destructive, &TestFlags::destructive},
    {vocab::romTest, &TestFlags::romTest},
    {vocab::fieldtest, &TestFlags::fieldtest},
};

template <typename T>
void streamAtomic(Archive& archive, std::atomic<T>& member) {
  T value = member;
  if constexpr (std::is_same_v<T, bool>) {
    archive.Flag(value);
  } else {
    archive.Raw(value);
  }
  if (archive.reader() != nullptr) member = value;
}

XmlObject retriesParameter() {
  XmlObject element = XmlObject::Named(vocab::parameter);
  element.SetAttribute(vocab::name, vocab::retries);
  element.SetAttribute(vocab::caption, translate("Retries"));
  element.SetAttribute(vocab::description, translate("Number of retries if test fails"));
  element.SetAttribute(vocab::type, vocab::int_);
  element.SetIntAttribute(vocab::min, 0);
  element.SetIntAttribute(vocab::max, Test::kMaxRetries);
  element.SetIntAttribute(vocab::defaultValue, Test::kDefaultRetries);
  return element;
}

}  // namespace

Test::~Test() { concurrentPrompts_.clear(); }

Test& Test::operator=(const Test& other) {
  if (&other == this) return *this;
  concurrentPrompts_.clear();
  prompt_ = std::make_unique<comprobe::Prompt>();
  ResetOutput();
  // The other's list points into the other.
  parameters_ = {};

  name_ = other.name_;
  device_ = other.device_;
  caption_ = other.caption_;
  description_ = other.description_;
  flags_ = other.flags_;
  disableUITime_ = other.disableUITime_;
  unavailable_ = other.unavailable_;
  blankPromptTitle_ = other.blankPromptTitle_;

  loopNumber_ = other.loopNumber();
  recordNumber_ = other.recordNumber();
  currentTry_ = other.currentTry();
  aborted_ = other.aborted();
  superLedMode_ = other.superLedMode_.load();
  SetState(other.currentState());

  retries_ = other.retries_;
  percentComplete_ = other.percentComplete_;
  operationCaption_ = other.operationCaption_;
  processor_ = other.processor_;
  stopwatch_ = other.stopwatch_;
  error_ = other.error_;
  return *this;
}

void Test::Stream(ptstream& stream, bool out, int32_t /*version*/) {
  Archive archive(stream, out);
  const MutexLock lock(stateMutex_);
  archive.String(name_);
  archive.Pointer(device_);
  streamAtomic(archive, loopNumber_);
  streamAtomic(archive, recordNumber_);
  streamAtomic(archive, aborted_);
  archive.Raw(retries_);
  streamAtomic(archive, currentTry_);
  archive.String(caption_);
  archive.String(description_);
  archive.String(state_);
  archive.Raw(percentComplete_);
  archive.String(operationCaption_);
  archive.Raw(processor_);
  for (const Flag flag : kStoredFlags) archive.Flag(flags_.*flag);
  archive.Raw(disableUITime_);
  archive.String(unavailable_);
}

bool Test::IsBlocked() const { return device_ != nullptr && device_->busy(); }

XmlObject Test::Describe() const {
  XmlObject element = XmlObject::Named(vocab::test);
  element.SetAttribute(vocab::name, name_);
  element.SetAttribute(vocab::caption, caption_);
  element.SetAttribute(vocab::description, description_);
  for (const auto& [name, flag] : kDescribedFlags) {
    element.SetAttribute(name, flags_.*flag ? "1" : "0");
  }
  if (flags_.runMeNow) element.SetAttribute(vocab::runMeNow, "1");
  if (disableUITime_ > 0) element.SetIntAttribute(vocab::disableUITime, disableUITime_);
  if (!unavailable_.empty()) element.SetAttribute(vocab::unavailable, unavailable_);

  if (!flags_.romTest) element.AddChild(retriesParameter());
  element.AddChildren(parameters_.ToXml().children());
  return element;
}

std::string Test::currentState() const {
  const MutexLock lock(stateMutex_);
  return state_;
}

void Test::SetState(std::string state) {
  const MutexLock lock(stateMutex_);
  state_ = std::move(state);
}

}  // namespace comprobe
