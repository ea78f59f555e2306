#pragma once

#include <functional>
#include <string>

namespace console {

/// comprobe.dll, loaded for as long as this object lives, with the calling order and the ownership
/// of texts taken care of. A process has one at a time. Failures raise `std::runtime_error`.
class Library {
 public:
  /// Takes an event and answers the reply, which only a prompt needs. It must not raise.
  using EventHandler = std::function<std::string(const std::string& event)>;

  Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  ~Library();

  /// Creates or restores the component. `command` is that of the export `Initialize`.
  void Start(const std::string& language, const std::string& command, EventHandler handler);

  /// Shuts the component down. `command` is that of the export `Uninitialize`.
  void Stop(const std::string& command);

  std::string Execute(const std::string& command) const;

  /// An export, as one of the pointer types of <comprobe/comprobe.h>.
  template <typename Function>
  Function Export(const char* name) const {
    return reinterpret_cast<Function>(AddressOf(name));
  }

  /// The `HMODULE`.
  void* module() const { return module_; }

 private:
  static char* OnEvent(const char* event) noexcept;
  void* AddressOf(const char* name) const;

  void* module_;
  EventHandler handler_;
  bool started_ = false;
};

}  // namespace console
