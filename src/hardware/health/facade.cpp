#include "hardware/health/facade.h"

#include <memory>

#include "common/memory/allocation.h"
#include "common/repository/datarepository.h"
#include "hardware/health/windowsfacade.h"

namespace comprobe {
namespace {

constexpr const char* kRepositoryName = "healthDriverFacade";

// It leaves the facade and its entry alone: a front end's repository may be gone by unload.
class Deleter {
 public:
  virtual ~Deleter() = default;
};

}  // namespace

HealthDriverFacade* getHealthDriverFacade() {
  DataRepository* repository = DataRepository::Instance();
  if (repository == nullptr) return nullptr;
  if (void* stored = repository->Get(kRepositoryName)) {
    return static_cast<HealthDriverFacade*>(stored);
  }
  std::unique_ptr<HealthDriverFacade> facade = makeOrNull<WindowsHealthDriverFacadeImpl>();
  repository->Set(kRepositoryName, facade.get());
  return facade.release();
}

void createHealthDriverDeleter() { static Deleter deleter; }

}  // namespace comprobe
