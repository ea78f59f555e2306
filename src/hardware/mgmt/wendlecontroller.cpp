#include "hardware/mgmt/wendlecontroller.h"

#include <stdexcept>

#include "common/memory/allocation.h"
#include "common/persistence/archive.h"
#include "common/persistence/classregistry.h"

namespace comprobe {
namespace {

/// A buffer, after its size.
template <size_t Size>
void streamBlock(Archive& archive, std::array<uint8_t, Size>& block) {
  uint64_t size = Size;
  archive.Raw(size);
  if (size != Size) throw std::runtime_error("WendleController: saved block has the wrong size");
  archive.Raw(block);
}

}  // namespace

WendleController::WendleController(const XmlObject& configuration) {
  state_.topology = I2CTopology::FromConfiguration(configuration);
  GetIOBaseAddress();
}

WendleController& WendleController::operator=(const WendleController& other) {
  if (this != &other) {
    CloseChannels();
    state_ = other.state_;
  }
  return *this;
}

WendleController::~WendleController() { CloseChannels(); }

void WendleController::CloseChannels() noexcept {
  Close();
  CloseDiagnosisQuietly();
  diagnosisChannel_.Close();  // If that failed, this is the last try.
}

std::unique_ptr<Persistent> WendleController::CreateInstance() {
  return makeOrNull<WendleController>();
}

void WendleController::RegisterClass() {
  PersistentClassRegistry::Register({kClassName, CreateInstance});
}

std::unique_ptr<Persistent> WendleController::Clone() const {
  return makeOrNull<WendleController>(*this);
}

void WendleController::Stream(ptstream& stream, bool out, int32_t /*version*/) {
  I2CTopology& topology = state_.topology;
  Archive archive(stream, out);
  archive.Raw(state_.reservedWord1);
  streamBlock(archive, state_.sendBuffer);
  streamBlock(archive, state_.replyBuffer);
  streamBlock(archive, state_.reservedBlock1);
  archive.Raw(state_.reservedWord2);
  archive.String(topology.pciId);
  archive.String(state_.reservedText);
  archive.Raw(state_.ioBase);
  archive.Raw(topology.muxRegister);
  archive.Raw(topology.bus);
  archive.Raw(topology.busValues);
  archive.Flag(topology.slaveIsNo);
  archive.Flag(topology.isolateIsNo);
  archive.Raw(topology.muxMethod);
  archive.Raw(topology.muxClearMask);
  streamBlock(archive, state_.sendStaging);
  streamBlock(archive, state_.receiveStaging);
  streamBlock(archive, state_.reservedBlock2);
}

}  // namespace comprobe
