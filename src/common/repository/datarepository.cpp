#include "common/repository/datarepository.h"

#include "common/memory/allocation.h"
#include "common/threads/mutex.h"

namespace comprobe {
namespace {

constinit DataRepository::Provider repositoryProvider = nullptr;

// Never destroyed: what it holds may be in use until the process ends.
constinit DataRepository* defaultRepository = nullptr;

Mutex& repositoryMutex() {
  static Mutex mutex;
  return mutex;
}

}  // namespace

void DataRepository::SetProvider(Provider provider) { repositoryProvider = provider; }

DataRepository* DataRepository::Instance() {
  const MutexLock lock(repositoryMutex());
  if (repositoryProvider != nullptr) return repositoryProvider();
  if (defaultRepository == nullptr) defaultRepository = makeOrNull<DataRepository>().release();
  return defaultRepository;
}

void createDataRepositoryMutex() { repositoryMutex(); }

}  // namespace comprobe
