#include "common/repository/datarepository.h"

#include "common/memory/allocation.h"
#include "common/threads/mutex.h"

namespace comprobe {
namespace {

DataRepository::Provider& repositoryProvider() {
  static constinit DataRepository::Provider provider = nullptr;
  return provider;
}

// Never destroyed: what it holds may be in use until the process ends.
DataRepository*& defaultRepository() {
  static constinit DataRepository* repository = nullptr;
  return repository;
}

Mutex& repositoryMutex() {
  static Mutex mutex;
  return mutex;
}

}  // namespace

void DataRepository::SetProvider(Provider provider) { repositoryProvider() = provider; }

DataRepository* DataRepository::Instance() {
  const MutexLock lock(repositoryMutex());
  if (const Provider provider = repositoryProvider()) return provider();
  DataRepository*& repository = defaultRepository();
  if (repository == nullptr) repository = makeOrNull<DataRepository>().release();
  return repository;
}

void createDataRepositoryMutex() { repositoryMutex(); }

}  // namespace comprobe
