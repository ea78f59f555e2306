#include "framework/exports.h"

#include <memory>
#include <string>
#include <utility>

#include "common/debug/debuglog.h"
#include "common/errors/korerror.h"
#include "common/files/files.h"
#include "common/persistence/iptstream.h"
#include "common/persistence/optstream.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "framework/replystack.h"
#include "framework/testcomponent.h"

namespace comprobe {
namespace {

constexpr const char* kPersistentFilename = "persistentFilename";

// The reply when there is not even the memory to make one.
constexpr const char* kLastResort =
    "<error caption=\"Ostrel Diagnostics internal error\" errorCode=\"000000\"/>\n";

ReplyStack& ExecuteResultStack() {
  static ReplyStack stack;
  return stack;
}

ReplyStack& CallbackResultStack() {
  static ReplyStack stack;
  return stack;
}

// Runs an action whose failure has nowhere to go, and answers whether it ran to its end.
template <typename Action>
bool attempt(Action action) noexcept {
  try {
    action();
    return true;
  } catch (...) {
    return false;
  }
}

std::string UninitializedComponentError() {
  return KorError("Uninitialized Test Component").ToString();
}

// Hands out the reply that `ask` gets from the component.
template <typename Ask>
const char* replyOn(ReplyStack& stack, Ask ask) noexcept {
  try {
    TestComponent* component = InstalledComponent::Current();
    return stack.Push(component != nullptr ? ask(*component) : UninitializedComponentError());
  } catch (...) {
    stack.SkipNextPop();
    return kLastResort;
  }
}

std::string textOf(const char* argument) { return argument != nullptr ? argument : ""; }

// Null unless the file holds a whole component.
std::unique_ptr<TestComponent> restoreComponent(const std::string& path) {
  std::unique_ptr<TestComponent> component;
  if (!path.empty() && fileExists(path)) {
    attempt([&] { component = iptstream(path).ReadRoot<TestComponent>(); });
  }
  return component;
}

void startComponent(const XmlObject& command) {
  auto component = restoreComponent(command.GetAttribute(kPersistentFilename));
  if (!component) component = CreateTestComponent();
  if (command.GetAttribute(vocab::debugEnabled) == "1") setDebugEnabled(true);
  if (!component) return;

  TestComponent& installed = *component;
  InstalledComponent::Install(std::move(component));
  installed.SetName(command.GetAttribute(vocab::component));
  installed.Initialize();
}

void saveComponent(const XmlObject& command) {
  const std::string path = command.GetAttribute(kPersistentFilename);
  if (!path.empty()) optstream(path).WritePointer(InstalledComponent::Current());
}

}  // namespace

void createReplyStacks() {
  ExecuteResultStack();
  CallbackResultStack();
}

}  // namespace comprobe

using namespace comprobe;

void InitializeTCTranslator(const char* language) noexcept {
  if (language == nullptr) return;
  attempt([&] {
    initializeTranslator(language, /*convertToShiftJis=*/false);
    for (const char* base : {"sdl", "vmlhw", "vmosi"}) loadMessageCatalogue(base);
  });
}

void Initialize(const char* command) noexcept {
  Uninitialize(nullptr);
  if (!attempt([&] { startComponent(XmlObject(textOf(command))); })) {
    InstalledComponent::Destroy();
  }
}

void Uninitialize(const char* command) noexcept {
  TestComponent* component = InstalledComponent::Current();
  if (component == nullptr) return;
  attempt([&] { saveComponent(XmlObject(textOf(command))); });
  attempt([&] { component->Uninitialize(); });
  InstalledComponent::Destroy();
}

bool IsInitialized() noexcept { return InstalledComponent::Current() != nullptr; }

const char* ExecuteXMLCommand(const char* command) noexcept {
  return replyOn(ExecuteResultStack(), [&](TestComponent& component) {
    return component.ExecuteCommand(textOf(command));
  });
}

const char* SetCallback(EventCallback callback) noexcept {
  return replyOn(CallbackResultStack(), [&](TestComponent& component) {
    component.SetCallback(callback);
    XmlObject reply = XmlObject::Named(vocab::diagOutput);
    reply.SetAttribute(vocab::type, vocab::setCallback);
    reply.SetAttribute(vocab::status, translate("Success"));
    return reply.ToString();
  });
}

void FreeLastExecuteXMLCommandResult() noexcept { ExecuteResultStack().Pop(); }

void FreeLastSetCallbackResult() noexcept { CallbackResultStack().Pop(); }

void SetDataRepositoryProvider(DataRepository::Provider provider) noexcept {
  DataRepository::SetProvider(provider);
}
