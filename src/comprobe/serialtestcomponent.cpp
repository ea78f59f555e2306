#include "comprobe/serialtestcomponent.h"

#include "common/debug/debuglog.h"
#include "common/memory/allocation.h"
#include "common/text/translator.h"
#include "common/xml/vocabulary.h"
#include "comprobe/serialfactory.h"

namespace comprobe {

std::unique_ptr<TestComponent> CreateTestComponent() { return makeOrNull<SerialTestComponent>(); }

SerialTestComponent::~SerialTestComponent() { SerialFactory::DeleteInstance(); }

void SerialTestComponent::Initialize() {
  debugPrintf("Hello from SerialTestComponent::Initialize()\n");
  loadMessageCatalogue("sdl");
  loadMessageCatalogue("comprobe");
}

XmlObject SerialTestComponent::Catalog() {
  debugPrintf("Hello from SerialTestComponent::Catalog()\n");
  const auto device = SerialFactory::GetInstance().CreateDevice(0, stringPrintf("%s1", kCommPort));
  device->SetCaption(translate("Serial Port"));

  XmlObject result = XmlObject::Named(vocab::catResult);
  result.AddChild(device->ToXml(/*catalog=*/true));
  return result;
}

XmlObject SerialTestComponent::ID() {
  debugPrintf("Hello from SerialTestComponent::ID()\n");
  DeleteDevices();
  SerialFactory::GetInstance().CreateDevices(devices());

  XmlObject result = XmlObject::Named(vocab::idResult);
  DeviceListXml(result, devices());
  return result;
}

std::unique_ptr<Persistent> SerialTestComponent::Clone() const {
  return makeOrNull<SerialTestComponent>(*this);
}

}  // namespace comprobe
