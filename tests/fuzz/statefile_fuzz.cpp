// The input is a state file. The component is restored from it, used, copied and saved again.

#include <stdexcept>

#include "common/errors/korerror.h"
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
#include "tests/fuzz/fuzzer.h"

namespace comprobe {
namespace {

constexpr const char* kFile = "state.bin";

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
bool registerClasses() {
  (registerClass<Classes>(), ...);
  return true;
}

const bool kRegistered =
    registerClasses<ClosedPort, ExternalTest, InternalTest, RegisterTest, SerialTestComponent,
                    Interface, SearchDevice, ParameterList, XmlAttribute, XmlObject>();

std::string saved(Persistent& root) {
  optstream(kFile).WritePointer(&root);
  return readWholeFile(kFile).value_or("");
}

std::string savedComponent() {
  auto owned = std::make_unique<SerialTestComponent>();
  SerialTestComponent& component = *owned;
  for (const int32_t number : {0, 1}) {
    auto port = std::make_unique<ClosedPort>(number, "commPort");
    port->FillDeviceInfo(number, LegacyPortBases[number]);
    port->AddTest(std::make_unique<RegisterTest>(*port));
    port->AddTest(std::make_unique<ExternalTest>(*port));
    port->AddInterface("bus", "Bus", "", {});
    component.devices().Insert(std::move(port));
    if (owned) InstalledComponent::Install(std::move(owned));  // It numbers the next device.
  }
  const std::string bytes = saved(component);
  InstalledComponent::Destroy();
  return bytes;
}

std::string savedTree() {
  XmlObject tree("<?xml version='1.0'?><?pi?><a x='1'>t<b y='2'><c/></b><d/></a>");
  return saved(tree);
}

void use(TestComponent& component) {
  for (const char* test : {"registerTest", "internalTest", "externalTest"}) {
    component.ExecuteCommand(std::string("<runTest device='commPort0' test='") + test + "'/>");
  }
  component.ExecuteCommand("<runDiagnosis device='commPort1'/>");
}

}  // namespace

std::unique_ptr<SerialDevice> SerialFactory::CreateDevice(int32_t portNumber,
                                                          const std::string& name) const {
  return std::make_unique<ClosedPort>(portNumber, name);
}

void test::fuzz(ByteView input) {
  require(writeWholeFile(kFile, input.Chars()), "the current directory is writable");
  std::unique_ptr<Persistent> root;
  try {
    root = iptstream(kFile).ReadRoot<Persistent>();
  } catch (const std::runtime_error&) {
    return;
  }
  if (auto* component = dynamic_cast<TestComponent*>(root.get())) use(*component);
  saved(*root);
  root = root->Clone();
  saved(*root);
}

}  // namespace comprobe

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t capacity);

// Chance would never spell a whole graph, so an input that is too short for one becomes one.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t capacity,
                                          unsigned seed) {
  constexpr size_t kShortestGraph = 16;
  if (size >= kShortestGraph) return LLVMFuzzerMutate(data, size, capacity);
  const std::string graph = seed % 2 == 0 ? comprobe::savedComponent() : comprobe::savedTree();
  return comprobe::ByteView::OfText(graph).CopyTo({data, capacity});
}
