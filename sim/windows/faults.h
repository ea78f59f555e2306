#pragma once

#include <windows.h>

#include <map>
#include <string>

namespace sim {

/// Which of a model's functions fail, by their Windows names.
class Faults {
 public:
  /// Lets `function` work `after` more times, and then fail with `error` for good. The error is of
  /// the function's own sort: a system error, a CONFIGRET or an HRESULT.
  void Fail(const std::string& function, DWORD error, int after = 0) {
    faults_[function] = {error, after};
  }

  void Clear() { faults_.clear(); }

  /// For the model, once in each call: the error to fail with, or 0.
  DWORD Next(const std::string& function) {
    const auto fault = faults_.find(function);
    if (fault == faults_.end()) return 0;
    return fault->second.after-- > 0 ? 0 : fault->second.error;
  }

  /// The same for a function that reports through the last error: sets that and answers true.
  bool Strikes(const std::string& function) {
    const DWORD error = Next(function);
    if (error != 0) SetLastError(error);
    return error != 0;
  }

 private:
  struct Fault {
    DWORD error;
    int after;
  };

  std::map<std::string, Fault> faults_;
};

}  // namespace sim
