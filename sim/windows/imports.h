#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sim {

/// Functions by name: what the machine answers in place of Windows, or a library's exports.
class FunctionTable {
 public:
  template <typename Result, typename... Parameters>
  void Add(const std::string& name, Result (*function)(Parameters...)) {
    functions_[name] = reinterpret_cast<void*>(function);
  }

  /// Adds a plain function that calls `Method` on `model`. There is one such function for each
  /// method, so it serves the latest model only.
  template <auto Method, typename Model>
  void Add(const std::string& name, Model* model) {
    Add(name, Bind<Method>(model, Method));
  }

  void Remove(const std::string& name) { functions_.erase(name); }

  /// Null when there is none.
  void* Find(const std::string& name) const;

 private:
  template <auto Method, typename Model, typename Result, typename... Parameters>
  static auto Bind(Model* model, Result (Model::*)(Parameters...)) -> Result (*)(Parameters...) {
    static Model* target;
    target = model;
    return [](Parameters... arguments) { return (target->*Method)(arguments...); };
  }

  std::map<std::string, void*> functions_;
};

/// For as long as it lives, points those of a module's imports that `functions` names at them.
/// Redirections of one module end in reverse order; the module may have been unloaded by then.
class ImportRedirection {
 public:
  ImportRedirection(HMODULE module, const FunctionTable& functions);
  ImportRedirection(const ImportRedirection&) = delete;
  ImportRedirection& operator=(const ImportRedirection&) = delete;
  ~ImportRedirection();

 private:
  struct Patch {
    void** slot;
    void* original;
    void* replacement;
  };

  HMODULE module_;
  std::vector<Patch> patches_;
};

}  // namespace sim
