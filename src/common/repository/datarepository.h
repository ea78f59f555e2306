#pragma once

#include <map>
#include <string>

namespace comprobe {

/// Named pointers through which the components of one process share their singletons. It owns none
/// of them, and takes no lock. A front end may supply its own, so the order of the virtual
/// operations is part of the library's interface.
class DataRepository {
 public:
  using Provider = DataRepository* (*)();

  /// The pointer stored under `name`, or null.
  virtual void* Get(const std::string& name);
  virtual void Set(const std::string& name, void* pointer);

  /// Raises `std::out_of_range` for a name that is not there.
  virtual void Remove(const std::string& name);
  virtual ~DataRepository() = default;

  /// From now on `Instance` asks `provider` each time; null returns to the library's own
  /// repository.
  static void SetProvider(Provider provider);

  /// The repository in use. Null when the provider says so or memory is short.
  static DataRepository* Instance();

 private:
  std::map<std::string, void*> entries_;
};

/// Builds the mutex of `DataRepository::Instance`. A row of the load-time list.
void createDataRepositoryMutex();

}  // namespace comprobe
