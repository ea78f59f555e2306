#pragma once

#include "common/memory/allocation.h"
#include "common/persistence/persistent.h"

namespace comprobe {

class PersistentByProxy;

/// Stands in the streams' index tables for the object that holds it.
class StreamProxy final : public Persistent {
 public:
  explicit StreamProxy(PersistentByProxy* owner = nullptr) : proxyOwner_(owner) {}

  void Stream(ptstream& /*stream*/, bool /*out*/, int32_t /*version*/) override {}
  Persistent* Assign(const Persistent& other) override { return assignFrom(*this, other); }
  const char* GetClassName() const override { return "StreamProxy"; }

  /// The clone has no owner.
  std::unique_ptr<Persistent> Clone() const override { return makeOrNull<StreamProxy>(); }

  PersistentByProxy* proxyOwner() const { return proxyOwner_; }

 private:
  PersistentByProxy* proxyOwner_;
};

/// The base of a class for the streams' by-proxy operations, which know an object by its proxy and
/// take version, class name and members from the object itself.
class PersistentByProxy : public Persistent {
 public:
  StreamProxy& proxy() { return proxy_; }

 protected:
  // A proxy is an identity, which a copy does not share.
  PersistentByProxy() = default;
  PersistentByProxy(const PersistentByProxy& other) : Persistent(other) {}
  PersistentByProxy& operator=(const PersistentByProxy& /*other*/) { return *this; }

 private:
  StreamProxy proxy_{this};
};

}  // namespace comprobe
