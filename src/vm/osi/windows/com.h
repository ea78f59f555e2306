#pragma once

#include "common/windows/win32.h"

#include <objbase.h>
#include <oleauto.h>

#include "common/memory/owner.h"

// Owners of what COM hands out.

namespace comprobe {

inline void releaseInterface(IUnknown* object) { object->Release(); }
template <typename Interface>
using ComPointer = Owner<Interface*, releaseInterface>;

inline void freeBstr(BSTR text) { SysFreeString(text); }
using Bstr = Owner<BSTR, freeBstr>;

/// Keeps the calling thread in the multithreaded apartment, unless it is in another already.
class ComApartment {
 public:
  ComApartment()
      : entered_(
            SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED | COINIT_SPEED_OVER_MEMORY))) {}
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    if (entered_) CoUninitialize();
  }

  bool entered() const { return entered_; }

 private:
  bool entered_;
};

class Variant {
 public:
  Variant() { VariantInit(&value_); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  ~Variant() { VariantClear(&value_); }

  const VARIANT& get() const { return value_; }

  /// Drops the value, and answers the place for a call to put the next one.
  VARIANT* Receive() {
    VariantClear(&value_);
    return &value_;
  }

 private:
  VARIANT value_{};
};

}  // namespace comprobe
