#include "sim/windows/wmi.h"

// In their C form the interfaces are tables of functions, of which we fill the few that are used.
#define CINTERFACE
#include <wbemcli.h>

#include <algorithm>
#include <deque>
#include <string_view>
#include <type_traits>
#include <utility>

#include "sim/names.h"
#include "sim/windows/real.h"

namespace sim {
namespace {

constexpr std::string_view kComObject = "COM object";
constexpr std::string_view kNamespace = R"(\\.\root\wmi)";
constexpr std::string_view kQueryStart = "select * from ";

// Names here are ASCII, and WMI takes them in any case.
std::string keyOf(std::wstring_view name) {
  std::string narrow;
  for (const wchar_t c : name) narrow += static_cast<char>(c);
  return lowerCase(narrow);
}

template <typename Map>
auto* findNoCase(const Map& entries, const std::string& key) {
  const auto entry = std::ranges::find(entries, key, [](auto& e) { return lowerCase(e.first); });
  return entry != entries.end() ? &entry->second : nullptr;
}

// Looked up on need: importing that library would make every test program slow to start.
template <typename Function>
Function* automation(const char* name) {
  static HMODULE library = real().LoadLibraryA("oleaut32.dll");
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(real().GetProcAddress(library, name)));
}

// Puts a value into a variant that the caller will clear.
struct Deliver {
  VARIANT* out;

  void operator()(std::monostate) const { V_VT(out) = VT_NULL; }
  void operator()(bool value) const { Set(VT_BOOL, V_BOOL(out), value ? VARIANT_TRUE : 0); }
  void operator()(uint8_t value) const { Set(VT_UI1, V_UI1(out), value); }
  void operator()(int16_t value) const { Set(VT_I2, V_I2(out), value); }
  void operator()(int32_t value) const { Set(VT_I4, V_I4(out), value); }
  void operator()(int64_t value) const { Set(VT_I8, V_I8(out), value); }
  void operator()(float value) const { Set(VT_R4, V_R4(out), value); }
  void operator()(double value) const { Set(VT_R8, V_R8(out), value); }
  void operator()(const std::wstring& text) const {
    const auto allocate = automation<decltype(SysAllocString)>("SysAllocString");
    Set(VT_BSTR, V_BSTR(out), allocate(text.c_str()));
  }

  template <typename Element>
  void operator()(const std::vector<Element>& elements) const {
    constexpr VARTYPE kType = sizeof(Element) == 1 ? VT_UI1 : VT_I4;
    const auto create = automation<decltype(SafeArrayCreateVector)>("SafeArrayCreateVector");
    SAFEARRAY* array = create(kType, 0, static_cast<ULONG>(elements.size()));
    std::ranges::copy(elements, static_cast<Element*>(array->pvData));
    Set(VT_ARRAY | kType, V_ARRAY(out), array);
  }

  template <typename Field>
  void Set(VARTYPE type, Field& field, std::type_identity_t<Field> value) const {
    V_I8(out) = -1;  // The bytes beyond a narrow value are whatever they were.
    V_VT(out) = type;
    field = value;
  }
};

// An interface pointer with its reference count and the objects that it stands for.
template <typename Interface>
class ComObject : public Interface {
 public:
  using Table = std::remove_cvref_t<decltype(*Interface::lpVtbl)>;

  static Interface* Create(Wmi& wmi, Ledger& ledger, Table table,
                           std::deque<Wmi::Object> objects = {}) {
    return new ComObject(wmi, ledger, table, std::move(objects));
  }
  static ComObject& Of(Interface* self) { return *static_cast<ComObject*>(self); }

  Wmi& wmi;
  Ledger& ledger;
  std::deque<Wmi::Object> objects;

 private:
  ComObject(Wmi& owner, Ledger& counts, Table table, std::deque<Wmi::Object> contents)
      : Interface{&table_},
        wmi(owner),
        ledger(counts),
        objects(std::move(contents)),
        table_(table),
        handle_(ledger.Open(kComObject)) {
    table_.AddRef = [](Interface* self) { return ++Of(self).references_; };
    table_.Release = [](Interface* self) { return Of(self).Release(); };
  }

  ULONG Release() {
    if (--references_ != 0) return references_;
    ledger.Close(handle_);
    delete this;
    return 0;
  }

  Table table_;
  void* handle_;
  ULONG references_ = 1;
};

using Locator = ComObject<IWbemLocator>;
using Connection = ComObject<IWbemServices>;
using Enumerator = ComObject<IEnumWbemClassObject>;
using Instance = ComObject<IWbemClassObject>;

HRESULT failure(WBEMSTATUS status) { return static_cast<HRESULT>(status); }

HRESULT faultOf(Wmi& wmi, const char* function) {
  return static_cast<HRESULT>(wmi.faults.Next(function));
}

HRESULT getProperty(IWbemClassObject* self, const wchar_t* name, LONG /*flags*/, VARIANT* value,
                    CIMTYPE* /*type*/, LONG* /*flavour*/) {
  const Instance& instance = Instance::Of(self);
  if (const HRESULT error = faultOf(instance.wmi, "Get")) return error;
  const Wmi::Value* property = findNoCase(instance.objects.front(), keyOf(name));
  if (property == nullptr) return failure(WBEM_E_NOT_FOUND);
  std::visit(Deliver{value}, *property);
  return S_OK;
}

HRESULT nextObject(IEnumWbemClassObject* self, LONG /*timeout*/, ULONG count,
                   IWbemClassObject** objects, ULONG* fetched) {
  Enumerator& enumerator = Enumerator::Of(self);
  if (const HRESULT error = faultOf(enumerator.wmi, "Next")) return error;
  for (*fetched = 0; *fetched < count && !enumerator.objects.empty(); ++*fetched) {
    objects[*fetched] = Instance::Create(enumerator.wmi, enumerator.ledger, {.Get = getProperty},
                                         {enumerator.objects.front()});
    enumerator.objects.pop_front();
  }
  return *fetched == count ? WBEM_S_NO_ERROR : WBEM_S_FALSE;
}

HRESULT execQuery(IWbemServices* self, BSTR language, BSTR query, LONG /*flags*/,
                  IWbemContext* /*context*/, IEnumWbemClassObject** enumerator) {
  const Connection& connection = Connection::Of(self);
  if (const HRESULT error = faultOf(connection.wmi, "ExecQuery")) return error;
  if (keyOf(language) != "wql") return failure(WBEM_E_INVALID_QUERY_TYPE);
  const std::string text = keyOf(query);
  if (!text.starts_with(kQueryStart)) return failure(WBEM_E_INVALID_QUERY);
  const auto* objects = findNoCase(connection.wmi.classes, text.substr(kQueryStart.size()));
  if (objects == nullptr) return failure(WBEM_E_INVALID_CLASS);

  *enumerator = Enumerator::Create(connection.wmi, connection.ledger, {.Next = nextObject},
                                   {objects->begin(), objects->end()});
  return S_OK;
}

HRESULT connectServer(IWbemLocator* self, BSTR path, BSTR /*user*/, BSTR /*password*/,
                      BSTR /*locale*/, LONG /*flags*/, BSTR /*authority*/,
                      IWbemContext* /*context*/, IWbemServices** services) {
  const Locator& locator = Locator::Of(self);
  if (const HRESULT error = faultOf(locator.wmi, "ConnectServer")) return error;
  if (keyOf(path) != kNamespace) return failure(WBEM_E_INVALID_NAMESPACE);
  *services = Connection::Create(locator.wmi, locator.ledger, {.ExecQuery = execQuery});
  return S_OK;
}

}  // namespace

Wmi::Wmi(FunctionTable& imports, Ledger& ledger) : ledger_(ledger) {
  imports.Add<&Wmi::Initialize>("CoInitializeEx", this);
  imports.Add<&Wmi::Uninitialize>("CoUninitialize", this);
  imports.Add<&Wmi::InitializeSecurity>("CoInitializeSecurity", this);
  imports.Add<&Wmi::CreateInstance>("CoCreateInstance", this);
}

Wmi::Object& Wmi::SetSmbiosTable(std::span<const uint8_t> table, uint8_t major, uint8_t minor) {
  std::vector<Object>& objects = classes[kRawSmbiosClass];
  objects.clear();
  return objects.emplace_back(Object{
      {"Size", static_cast<int32_t>(table.size())},
      {"SMBiosData", Bytes(table.begin(), table.end())},
      {"SmbiosMajorVersion", major},
      {"SmbiosMinorVersion", minor},
  });
}

HRESULT Wmi::Initialize(void* /*reserved*/, DWORD flags) {
  if (const HRESULT error = faultOf(*this, "CoInitializeEx")) return error;
  apartmentFlags = flags;
  apartments_.push_back(ledger_.Open("apartment"));
  return apartments_.size() == 1 ? S_OK : S_FALSE;
}

void Wmi::Uninitialize() {
  if (apartments_.empty()) {
    ++badExits;
    return;
  }
  ledger_.Close(apartments_.back());
  apartments_.pop_back();
  if (apartments_.empty() && ledger_.Count(kComObject) != 0) ++badExits;
}

HRESULT Wmi::InitializeSecurity(void* /*descriptor*/, LONG /*serviceCount*/, void* /*services*/,
                                void* /*reserved*/, DWORD authentication, DWORD impersonation,
                                void* /*identities*/, DWORD capabilities, void* /*reservedToo*/) {
  if (const HRESULT error = faultOf(*this, "CoInitializeSecurity")) return error;
  if (apartments_.empty()) return CO_E_NOTINITIALIZED;
  if (security) return RPC_E_TOO_LATE;
  security = {authentication, impersonation, capabilities};
  return S_OK;
}

HRESULT Wmi::CreateInstance(const GUID* classId, void* /*outer*/, DWORD /*context*/,
                            const GUID* interfaceId, void** object) {
  if (const HRESULT error = faultOf(*this, "CoCreateInstance")) return error;
  if (apartments_.empty()) return CO_E_NOTINITIALIZED;
  if (*classId != CLSID_WbemLocator) return REGDB_E_CLASSNOTREG;
  if (*interfaceId != IID_IWbemLocator) return E_NOINTERFACE;
  *object = Locator::Create(*this, ledger_, {.ConnectServer = connectServer});
  return S_OK;
}

}  // namespace sim
