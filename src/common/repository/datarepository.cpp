#include "common/repository/datarepository.h"

#include <stdexcept>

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

void* DataRepository::Get(const std::string& name) {
  const auto entry = entries_.find(name);
  return entry != entries_.end() ? entry->second : nullptr;
}

void DataRepository::Set(const std::string& name, void* pointer) { entries_[name] = pointer; }

void DataRepository::Remove(const std::string& name) {
  if (entries_.erase(name) == 0) throw std::out_of_range("No repository entry named " + name);
}

void DataRepository::SetProvider(Provider provider) { repositoryProvider = provider; }

DataRepository* DataRepository::Instance() {
  const MutexLock lock(repositoryMutex());
  if (repositoryProvider != nullptr) return repositoryProvider();
  if (defaultRepository == nullptr) defaultRepository = makeOrNull<DataRepository>().release();
  return defaultRepository;
}

void createDataRepositoryMutex() { repositoryMutex(); }

}  // namespace comprobe
