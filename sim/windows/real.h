#pragma once

#include <windows.h>

#include <process.h>

namespace sim {

/// The system's own functions, for what a model passes on. A plain call would come back to the
/// model when the machine is attached to the program that it is part of.
struct RealApi {
  decltype(&::CloseHandle) CloseHandle;
  decltype(&::CreateFileA) CreateFileA;
  decltype(&::CreateMutexA) CreateMutexA;
  decltype(&::CreateSemaphoreA) CreateSemaphoreA;
  decltype(&::FreeLibrary) FreeLibrary;
  decltype(&::GetProcAddress) GetProcAddress;
  decltype(&::LoadLibraryA) LoadLibraryA;
  decltype(&::ReadFile) ReadFile;
  decltype(&::RegCloseKey) RegCloseKey;
  decltype(&::RegOpenKeyExA) RegOpenKeyExA;
  decltype(&::WaitForSingleObject) WaitForSingleObject;
  decltype(&::WriteFile) WriteFile;
  decltype(&::_beginthreadex) beginThread;
};

const RealApi& real();

/// Fails a call as Windows does: sets the last error and answers `result`.
template <typename Result = BOOL>
Result failWith(DWORD error, Result result = {}) {
  SetLastError(error);
  return result;
}

}  // namespace sim
