#include "vm/osi/wmiclass.h"

#include "common/windows/win32.h"

#include <wbemcli.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <utility>

#include "common/bytes/byteview.h"
#include "common/memory/allocation.h"
#include "vm/osi/windows/com.h"

namespace comprobe {
namespace {

// Null for a text that is too long or cannot be converted.
Bstr toBstr(const std::string& text) {
  if (text.size() > WmiClass::kMaxTextLength) return nullptr;
  std::array<wchar_t, WmiClass::kMaxTextLength + 1> wide{};
  if (std::mbstowcs(wide.data(), text.c_str(), text.size()) == SIZE_MAX) return nullptr;
  return Bstr(SysAllocString(wide.data()));
}

// The settings are the whole process's, and the host may have made its own.
bool initializeSecurity() {
  constexpr LONG kLetComChoose = -1;
  const HRESULT result =
      CoInitializeSecurity(nullptr, kLetComChoose, nullptr, nullptr, RPC_C_AUTHN_LEVEL_PKT_PRIVACY,
                           RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_SECURE_REFS, nullptr);
  return SUCCEEDED(result) || result == RPC_E_TOO_LATE;
}

ComPointer<IWbemLocator> createLocator() {
  void* locator = nullptr;
  const HRESULT result = CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_IWbemLocator, &locator);
  return ComPointer<IWbemLocator>(SUCCEEDED(result) ? static_cast<IWbemLocator*>(locator)
                                                    : nullptr);
}

ComPointer<IWbemServices> connectServer(IWbemLocator& locator, const std::string& wmiNamespace) {
  const Bstr path = toBstr(wmiNamespace);
  if (!path) return nullptr;
  IWbemServices* services = nullptr;
  const HRESULT result =
      locator.ConnectServer(path.get(), nullptr, nullptr, nullptr, 0, nullptr, nullptr, &services);
  return ComPointer<IWbemServices>(SUCCEEDED(result) ? services : nullptr);
}

std::optional<int64_t> integerOf(const VARIANT& value) {
  switch (V_VT(&value)) {
    case VT_I1:
      return static_cast<int8_t>(V_I1(&value));
    case VT_UI1:
      return V_UI1(&value);
    case VT_I2:
      return V_I2(&value);
    case VT_UI2:
      return V_UI2(&value);
    case VT_I4:
    case VT_INT:
      return V_I4(&value);
    case VT_UI4:
    case VT_UINT:
      return V_UI4(&value);
    case VT_I8:
    case VT_UI8:
      return V_I8(&value);
    default:
      return std::nullopt;
  }
}

SAFEARRAY* arrayOf(const VARIANT& value) {
  return V_ISARRAY(&value) != 0 && V_ISBYREF(&value) == 0 ? V_ARRAY(&value) : nullptr;
}

size_t elementCount(const SAFEARRAY& array) { return array.rgsabound[0].cElements; }

// The system writes an element at its own width, so it gets a variant of that type to write into.
std::optional<int64_t> integerElement(const VARIANT& array, LONG index) {
  VARIANT element{};
  V_VT(&element) = V_VT(&array) & VT_TYPEMASK;
  const bool holdsIntegers = integerOf(element).has_value();
  if (!holdsIntegers || FAILED(SafeArrayGetElement(V_ARRAY(&array), &index, &V_I8(&element)))) {
    return std::nullopt;
  }
  return integerOf(element);
}

}  // namespace

// What a connection holds, in the order in which it is made; it is released in the reverse.
struct WmiClass::State {
  ComApartment apartment;
  Variant value;
  ComPointer<IWbemLocator> locator;
  ComPointer<IWbemServices> services;
  ComPointer<IEnumWbemClassObject> enumerator;
  ComPointer<IWbemClassObject> current;

  // The value fetched last; the empty one without a connection.
  static const VARIANT& HeldBy(const WmiClass& client) {
    static constexpr VARIANT kEmpty{};
    return client.state_ ? client.state_->value.get() : kEmpty;
  }
};

WmiClass::WmiClass(const std::string& wmiNamespace) {
  auto state = makeOrNull<State>();
  if (!state || !state->apartment.entered() || !initializeSecurity()) return;
  state->locator = createLocator();
  if (!state->locator) return;
  state->services = connectServer(*state->locator, wmiNamespace);
  if (state->services) state_ = std::move(state);
}

WmiClass::~WmiClass() = default;

WmiClass::Result WmiClass::ExecQuery(const std::string& query) {
  if (!state_) return kNotConnected;
  state_->enumerator.reset();
  const Bstr language = toBstr("WQL");
  const Bstr text = toBstr(query);
  if (!language || !text) return kFailed;

  IEnumWbemClassObject* enumerator = nullptr;
  const HRESULT result = state_->services->ExecQuery(
      language.get(), text.get(), WBEM_FLAG_RETURN_WBEM_COMPLETE, nullptr, &enumerator);
  if (SUCCEEDED(result)) state_->enumerator.reset(enumerator);
  return result;
}

uint32_t WmiClass::Next() {
  if (!state_) return 0;
  state_->current.reset();
  if (!state_->enumerator) return 0;

  IWbemClassObject* object = nullptr;
  ULONG fetched = 0;
  state_->enumerator->Next(WBEM_NO_WAIT, 1, &object, &fetched);
  if (fetched != 0) state_->current.reset(object);
  return fetched;
}

// A property that cannot be read leaves the value empty, which suits no getter.
bool WmiClass::Fetch(const std::string& name) {
  const Bstr wideName = toBstr(name);
  if (!wideName || !state_ || !state_->current) return false;
  state_->current->Get(wideName.get(), 0, state_->value.Receive(), nullptr, nullptr);
  return true;
}

WmiClass::Result WmiClass::GetIntProperty(const std::string& name, int32_t& value) {
  if (!Fetch(name) || !integerOf(State::HeldBy(*this))) return kFailed;
  value = ValueAsInt();
  return kOk;
}

WmiClass::Result WmiClass::GetByteProperty(const std::string& name, uint8_t& value) {
  if (!Fetch(name) || !integerOf(State::HeldBy(*this))) return kFailed;
  value = ValueAsByte();
  return kOk;
}

WmiClass::Result WmiClass::GetBytesProperty(const std::string& name, std::span<uint8_t> destination,
                                            size_t& copied) {
  if (!Fetch(name) || arrayOf(State::HeldBy(*this)) == nullptr) return kFailed;
  copied = CopyValueArray(destination);
  return kOk;
}

WmiClass::Result WmiClass::GetShortArray(const std::wstring& name, std::span<uint16_t> values) {
  constexpr uint16_t kNoElements = 7;
  if (!state_ || !state_->current) return kFailed;
  Variant property;
  CIMTYPE type = CIM_EMPTY;
  state_->current->Get(name.c_str(), 0, property.Receive(), &type, nullptr);
  const SAFEARRAY* array = arrayOf(property.get());
  if (array == nullptr) return kFailed;

  const size_t count = elementCount(*array);
  for (size_t index = 0; index < std::min(count, values.size()); ++index) {
    if (const auto element = integerElement(property.get(), static_cast<LONG>(index))) {
      values[index] = static_cast<uint16_t>(*element);
    }
  }
  if (count == 0 && !values.empty()) values[0] = kNoElements;
  return kOk;
}

uint8_t WmiClass::ValueAsByte() const { return static_cast<uint8_t>(ValueAsInt64()); }
int16_t WmiClass::ValueAsShort() const { return static_cast<int16_t>(ValueAsInt64()); }
int32_t WmiClass::ValueAsInt() const { return static_cast<int32_t>(ValueAsInt64()); }
int64_t WmiClass::ValueAsInt64() const { return integerOf(State::HeldBy(*this)).value_or(0); }

float WmiClass::ValueAsFloat() const { return V_R4(&State::HeldBy(*this)); }
double WmiClass::ValueAsDouble() const { return V_R8(&State::HeldBy(*this)); }
bool WmiClass::ValueAsBool() const { return V_BOOL(&State::HeldBy(*this)) != VARIANT_FALSE; }

int32_t WmiClass::ValueAsUtf8(std::span<char, kUtf8BufferSize> buffer) const {
  constexpr int kUpToTerminator = -1;
  const VARIANT& value = State::HeldBy(*this);
  if (V_VT(&value) != VT_BSTR || V_BSTR(&value) == nullptr) return 0;
  return WideCharToMultiByte(CP_UTF8, 0, V_BSTR(&value), kUpToTerminator, buffer.data(),
                             kUtf8BufferSize, nullptr, nullptr);
}

std::string WmiClass::ValueAsUtf8String() const {
  std::array<char, kUtf8BufferSize> buffer{};
  return ValueAsUtf8(buffer) != 0 ? buffer.data() : "";
}

size_t WmiClass::CopyValueArray(std::span<uint8_t> destination) const {
  const SAFEARRAY* array = arrayOf(State::HeldBy(*this));
  if (array == nullptr || array->pvData == nullptr) return 0;
  return ByteView(static_cast<const uint8_t*>(array->pvData), elementCount(*array))
      .CopyTo(destination);
}

}  // namespace comprobe
