/*
 * Turns object graphs into the bytes of state files, for seeds and for the fuzzer's replacement of
 * short inputs. Static initialization registers the classes, among them a port that cannot open,
 * which the factory here hands out as well. Both graph builders end in `saved`, which writes
 * `kStateFile` and reads it back. They share that one file, and `savedComponent` also the
 * installed component, so calls must not overlap.
 */
#include "tests/fuzz/statefiles.h"

#include "common/errors/korerror.h"
#include "common/files/files.h"
#include "common/persistence/archive.h"
#include "common/persistence/classregistry.h"
#include "comprobe/externaltest.h"
#include "comprobe/internaltest.h"
#include "comprobe/registertest.h"
#include "comprobe/serialfactory.h"
#include "comprobe/serialtestcomponent.h"
#include "framework/interface.h"
#include "framework/parameterlist.h"
#include "framework/searchdevice.h"

namespace comprobe {
namespace {

// Stands in for the Windows port, which never opens here.
class ClosedPort final : public SerialDevice {
 public:
  static constexpr const char* kClassName = "ClosedPort";

  ClosedPort() = default;
  ClosedPort(int32_t portNumber, const std::string& name) : SerialDevice(portNumber, name) {}

  Persistent* Assign(const Persistent& other) override { return assignFrom(*this, other); }
  const char* GetClassName() const override { return kClassName; }
  std::unique_ptr<Persistent> Clone() const override { return makeOrNull<ClosedPort>(*this); }

  void Open() override { throw KorError("Open Error"); }
  void Close() override {}
  void OsSetBaud(int32_t /*rate*/) override {}
  void OsWriteByte(uint8_t /*byte*/) override {}
  uint8_t OsReadByte() override { return 0; }
  void Acquire() override { Open(); }
};

template <typename... Classes>
std::vector<std::string_view> registerClasses() {
  (registerClass<Classes>(), ...);
  return {Classes::kClassName...};
}

// Filled during static initialization, for the sake of the registration. Another file's static
// initializer must not rely on it, as the order between files is not fixed.
const std::vector<std::string_view> kRegistered =
    registerClasses<ClosedPort, ExternalTest, InternalTest, RegisterTest, SerialTestComponent,
                    Interface, SearchDevice, ParameterList, XmlAttribute, XmlObject>();

}  // namespace

std::unique_ptr<SerialDevice> SerialFactory::CreateDevice(int32_t portNumber,
                                                          const std::string& name) const {
  return std::make_unique<ClosedPort>(portNumber, name);
}

const std::vector<std::string_view>& test::registeredClassNames() { return kRegistered; }

std::string test::saved(Persistent& root) {
  // The stream is a temporary, gone at the end of this statement and so before the file is read
  // back. A file that cannot be read gives an empty string.
  optstream(kStateFile).WritePointer(&root);
  return readWholeFile(kStateFile).value_or("");
}

std::string test::savedComponent() {
  auto owned = std::make_unique<SerialTestComponent>();
  SerialTestComponent& component = *owned;
  for (const int32_t number : {0, 1}) {
    auto port = std::make_unique<ClosedPort>(number, "commPort");
    port->FillDeviceInfo(number, LegacyPorts[number].base);
    port->AddTest(std::make_unique<RegisterTest>(*port));
    port->AddTest(std::make_unique<ExternalTest>(*port));
    port->AddInterface("bus", "Bus", "", {});
    component.devices().Insert(std::move(port));
    // Happens in the first pass only, as the move leaves `owned` null. `component` still refers to
    // the same object, so port 1 joins it in the second pass.
    if (owned) InstalledComponent::Install(std::move(owned));  // It numbers the next device.
  }
  const std::string bytes = saved(component);
  // Only after the bytes are taken, for `component` is not to be used from here on.
  InstalledComponent::Destroy();
  return bytes;
}

std::string test::savedTree() {
  XmlObject tree("<?xml version='1.0'?><?pi?><a x='1'>t<b y='2'><c/></b><d/></a>");
  return saved(tree);
}

}  // namespace comprobe
