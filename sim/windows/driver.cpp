#include "sim/windows/driver.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "sim/windows/real.h"

namespace sim {

class Driver::Connection final : public OpenDevice {
 public:
  explicit Connection(Driver& driver) : driver_(driver) {}

  IoResult Control(DWORD code, Input input, Output output) override {
    return driver_.Control(code, input, output);
  }

 private:
  Driver& driver_;
};

Driver::Driver(Devices& devices, const std::string& name) {
  devices.Add(name, [this](const OpenRequest& request) -> std::unique_ptr<OpenDevice> {
    opens.push_back(request);
    if (!present) return failWith(ERROR_FILE_NOT_FOUND, nullptr);
    return std::make_unique<Connection>(*this);
  });
}

void Driver::Answer(DWORD code, Handler handler) { handlers_[code] = std::move(handler); }

void Driver::AnswerWith(DWORD code, Bytes bytes) {
  Answer(code,
         [reply = std::move(bytes)](Input, Output output) { return replyWith(output, reply); });
}

void Driver::Refuse(DWORD code, DWORD error) {
  Answer(code, [error](Input, Output) { return IoResult{error}; });
}

IoResult Driver::Control(DWORD code, Input input, Output output) {
  calls.push_back({code, Bytes(input.begin(), input.end()), output.size()});
  if (failing) return {ERROR_GEN_FAILURE};
  const auto entry = handlers_.find(code);
  if (entry == handlers_.end()) return {ERROR_INVALID_FUNCTION};

  const Handler handler = entry->second;  // A copy, because it may replace itself.
  Bytes buffer(output.size());
  const IoResult result = handler(input, buffer);
  if (result.error != ERROR_SUCCESS) return {result.error};
  std::copy_n(buffer.begin(), std::min<size_t>(result.count, buffer.size()), output.begin());
  return result;
}

IoResult replyWith(Driver::Output output, Driver::Input bytes) {
  putBytes(output, 0, bytes);
  return {.count = static_cast<DWORD>(std::min(bytes.size(), output.size()))};
}

}  // namespace sim
