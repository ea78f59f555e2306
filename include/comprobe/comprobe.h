#pragma once

// All that a front end needs to drive comprobe.dll, in C99 or C++11 and later.
//
// Link with the import library and call the functions, or load the DLL yourself and look them up by
// these same names, with the pointer types given below:
//
//     ComprobeExecuteXMLCommand execute =
//         (ComprobeExecuteXMLCommand)GetProcAddress(dll, "ExecuteXMLCommand");
//
// The order of the calls:
//
//   1. InitializeTCTranslator, for texts and error codes in the user's language.
//   2. SetDataRepositoryProvider, if the front end keeps the repository.
//   3. Initialize.
//   4. SetCallback, then FreeLastSetCallbackResult. Do this after every Initialize.
//   5. Any number of times: ExecuteXMLCommand, then FreeLastExecuteXMLCommandResult.
//   6. Uninitialize, before the DLL is unloaded.
//
// Who owns each text (all are narrow and end with a zero byte):
//
//   - An argument stays the front end's. The library reads it during the call only.
//   - A result stays the library's; the front end never frees it itself. It is valid until the
//     matching FreeLast... call, or until the DLL is unloaded.
//   - An event stays the library's, and is valid until the callback returns.
//   - The callback's reply becomes the library's, which frees it.
//
// The library serves one call at a time, on the caller's thread. The one exception is the command
// "cancelTest" with its FreeLastExecuteXMLCommandResult, which may be sent while a test runs: from
// inside the callback, or from another thread. No function lets an exception out.

#include <stddef.h>

#ifdef __cplusplus
#include <map>
#include <stdexcept>
#include <string>
#define COMPROBE_NOEXCEPT noexcept
extern "C" {
#else
#include <stdbool.h>
#define COMPROBE_NOEXCEPT
#endif

/// Receives one element for each event: "diagEvent", "diagUpdate" (progress) or "diagPrompt" (a
/// question, which waits for the user). It answers a prompt with any element whose attribute
/// "value" is the answer, and may answer null to anything.
///
/// Allocate the reply with `KorAlloc`. A block from `new char[]` or `malloc` is right only where
/// the front end shares the library's C runtime.
typedef char* (*ComprobeEventCallback)(const char* event);

/// Starts the translator for a language code such as "en" or "de", and loads the shared catalogues
/// from the current directory. Null does nothing.
void InitializeTCTranslator(const char* language) COMPROBE_NOEXCEPT;

/// Discards any component, unsaved, and makes a new one. `command` is an element of any name with
/// these attributes, all optional:
///
///     component           the name that the component gives in its events
///     persistentFilename  a state file to restore; a missing or damaged one is passed over
///     debugEnabled        "1" turns on the trace to standard error and the debugger
///
/// `IsInitialized` tells whether it worked.
void Initialize(const char* command) COMPROBE_NOEXCEPT;

/// Shuts the component down. When `command`, which may be null, has the attribute
/// "persistentFilename", the component is saved to that file first.
void Uninitialize(const char* command) COMPROBE_NOEXCEPT;

bool IsInitialized(void) COMPROBE_NOEXCEPT;

/// Sets the callback, without which every command that sends events fails; null removes it. Answers
/// a "diagOutput" element, or an "error" element before `Initialize`.
const char* SetCallback(ComprobeEventCallback callback) COMPROBE_NOEXCEPT;

/// Runs one command to its end. The reply is never null, and is an "error" element when the command
/// could not be carried out.
///
///     <catalog/>                           "catResult": the kinds of device and their tests
///     <id/>                                "idResult": this machine's devices and their tests
///     <runTest device="" test="" .../>     "testResult": passed, failed, canceled or blocked
///     <cancelTest device="" test=""/>      "diagOutput"; the run ends before its next try
///     <runDiagnosis device=""/>            "diagnosisResult"
///     <getDiagVersion/>                    "diagVersion"
///     <deviceAction device=""/>, <diagRunBegin/>, <diagRunEnd/>       the empty text
const char* ExecuteXMLCommand(const char* command) COMPROBE_NOEXCEPT;

/// Each frees the newest result that is still held, of the calling thread if it holds one. With
/// none held it does nothing.
void FreeLastExecuteXMLCommandResult(void) COMPROBE_NOEXCEPT;
void FreeLastSetCallbackResult(void) COMPROBE_NOEXCEPT;

/// The library's heap. `KorAlloc` answers null when memory is short; `KorFree` accepts null.
void* KorAlloc(size_t size) COMPROBE_NOEXCEPT;
void KorFree(void* block) COMPROBE_NOEXCEPT;

// The environment. Each answers 1 or 0 and may be called at any time. "The document" is
// diagconfig.xml in the current directory, which is read once.

/// The environment variable CORAX is set.
int dvmIsCorax(void) COMPROBE_NOEXCEPT;

/// The environment variable VXDIAGS_CD is set: this is the diagnostics boot media.
int dvmIsDiagsCD(void) COMPROBE_NOEXCEPT;

/// Neither of those two: this is an installed system.
int dvmIsOnline(void) COMPROBE_NOEXCEPT;

/// The document has a "factory" element.
int dvmIsFactory(void) COMPROBE_NOEXCEPT;

/// The document has a "trebel" element.
int dvmIsTrebel(void) COMPROBE_NOEXCEPT;

/// The document has <mode surveyOnly="1" envior="..."/> for the first of "factory", "diagscd",
/// "corax" and "online" that holds.
int dvmIsSurveyOnly(void) COMPROBE_NOEXCEPT;

/// True unless the document has <vm healthDriver="0"/>.
int dvmUseHealthDriver(void) COMPROBE_NOEXCEPT;

/// This is the Windows pre-installation environment. It takes an administrator's rights to tell.
int dvmIsWinPE(void) COMPROBE_NOEXCEPT;

// For `GetProcAddress`.
typedef void (*ComprobeInitializeTCTranslator)(const char* language);
typedef void (*ComprobeInitialize)(const char* command);
typedef void (*ComprobeUninitialize)(const char* command);
typedef bool (*ComprobeIsInitialized)(void);
typedef const char* (*ComprobeSetCallback)(ComprobeEventCallback callback);
typedef const char* (*ComprobeExecuteXMLCommand)(const char* command);
typedef void (*ComprobeFreeLastResult)(void);
typedef void* (*ComprobeKorAlloc)(size_t size);
typedef void (*ComprobeKorFree)(void* block);
typedef int (*ComprobeEnvironmentQuery)(void);

#ifdef __cplusplus
}  // extern "C"

// The rest passes C++ objects, and so needs the library's C++ ABI: that of MinGW-w64's GCC with
// libstdc++. A front end that is built otherwise does without these two functions.

namespace comprobe {

/// Named pointers through which the components of one process share their singletons. It owns none
/// of them, and takes no lock. A front end may supply one of this class, or of a class derived from
/// it, so the order of the virtual operations is part of the library's interface.
class DataRepository {
 public:
  using Provider = DataRepository* (*)();

  /// The pointer stored under `name`, or null.
  virtual void* Get(const std::string& name) {
    const auto entry = entries_.find(name);
    return entry != entries_.end() ? entry->second : nullptr;
  }

  virtual void Set(const std::string& name, void* pointer) { entries_[name] = pointer; }

  /// Raises `std::out_of_range` for a name that is not there.
  virtual void Remove(const std::string& name) {
    if (entries_.erase(name) == 0) throw std::out_of_range("No repository entry named " + name);
  }

  virtual ~DataRepository() = default;

  // These two are the library's own, and are not exported.

  /// From now on `Instance` asks `provider` each time; null returns to the library's own
  /// repository.
  static void SetProvider(Provider provider);

  /// The repository in use. Null when the provider says so or memory is short.
  static DataRepository* Instance();

 private:
  std::map<std::string, void*> entries_;
};

}  // namespace comprobe

extern "C" {

/// Has the library ask `provider` for the repository on each later use; null returns to the
/// library's own. The repository stays the front end's.
///
/// The library stores "healthDriverFacade" there and never removes it. That object's code is in
/// the DLL, so the entry is invalid once the DLL is unloaded: remove it before any component, or a
/// later load of this one, can find it.
void SetDataRepositoryProvider(comprobe::DataRepository::Provider provider) noexcept;

/// Marks a failed run by writing the version to "<component>.failure.version" in the current
/// directory, unless that file exists. It does so only in the factory, on the boot media, and for a
/// name that contains ".so". The library calls it itself when a command fails.
void CreateTestComponentFailureLogFile(const std::string& component) noexcept;

typedef void (*ComprobeSetDataRepositoryProvider)(comprobe::DataRepository::Provider provider);
typedef void (*ComprobeCreateTestComponentFailureLogFile)(const std::string& component);

}  // extern "C"
#endif
