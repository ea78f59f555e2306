#include "tools/console/library.h"

#include <windows.h>

#include <comprobe/comprobe.h>

#include <cstring>
#include <stdexcept>
#include <utility>

namespace console {
namespace {

// The callback has no argument by which to find its object.
constinit Library* loaded = nullptr;

}  // namespace

Library::Library() : module_(LoadLibraryA("comprobe.dll")) {
  if (module_ == nullptr) {
    const DWORD error = GetLastError();
    throw std::runtime_error("comprobe.dll does not load: system error " + std::to_string(error));
  }
  loaded = this;
}

Library::~Library() {
  if (started_) Stop("<uninitialize/>");
  FreeLibrary(static_cast<HMODULE>(module_));
  loaded = nullptr;
}

void Library::Start(const std::string& language, const std::string& command, EventHandler handler) {
  Export<ComprobeInitializeTCTranslator>("InitializeTCTranslator")(language.c_str());
  Export<ComprobeInitialize>("Initialize")(command.c_str());
  started_ = Export<ComprobeIsInitialized>("IsInitialized")();
  if (!started_) throw std::runtime_error("the library does not start");

  handler_ = std::move(handler);
  Export<ComprobeSetCallback>("SetCallback")(OnEvent);
  Export<ComprobeFreeLastResult>("FreeLastSetCallbackResult")();
}

void Library::Stop(const std::string& command) {
  Export<ComprobeUninitialize>("Uninitialize")(command.c_str());
  started_ = false;
}

std::string Library::Execute(const std::string& command) const {
  std::string reply = Export<ComprobeExecuteXMLCommand>("ExecuteXMLCommand")(command.c_str());
  Export<ComprobeFreeLastResult>("FreeLastExecuteXMLCommandResult")();
  return reply;
}

char* Library::OnEvent(const char* event) noexcept {
  const std::string reply = loaded->handler_(event);
  if (reply.empty()) return nullptr;

  // The library frees the reply, so it has to come from the library's heap.
  auto* copy = static_cast<char*>(loaded->Export<ComprobeKorAlloc>("KorAlloc")(reply.size() + 1));
  if (copy != nullptr) std::memcpy(copy, reply.c_str(), reply.size() + 1);
  return copy;
}

void* Library::AddressOf(const char* name) const {
  const FARPROC address = GetProcAddress(static_cast<HMODULE>(module_), name);
  if (address == nullptr) throw std::runtime_error(std::string("comprobe.dll lacks ") + name);
  return reinterpret_cast<void*>(address);
}

}  // namespace console
