#include "common/windows/win32.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/debug/debuglog.h"
#include "common/files/files.h"
#include "common/memory/allocation.h"
#include "common/os/library.h"
#include "common/text/codepage.h"
#include "common/text/translator.h"
#include "common/threads/mutex.h"
#include "common/threads/threadmanager.h"
#include "common/time/clock.h"
#include "common/windows/deviceproperty.h"
#include "common/windows/registry.h"
#include "common/windows/windowsnamedsemaphore.h"
#include "sim/windows/real.h"
#include "tests/support/errors.h"
#include "tests/support/files.h"
#include "tests/support/platform.h"
#include "tests/support/windows/machine.h"

namespace comprobe::test {
namespace {

using namespace std::string_literals;
using testing::EndsWith;
using testing::HasSubstr;

TEST(Allocation, NewRaisesWhereKorAllocAnswersNull) {
  const volatile size_t tooMuch = SIZE_MAX / 2;
  EXPECT_EQ(KorAlloc(tooMuch), nullptr);
  EXPECT_THROW(operator delete(operator new(tooMuch)), std::bad_alloc);
}

TEST(Clock, NeverSleepsForEver) {
  sleepMilliseconds(-1);
  sleepMilliseconds(10'000);
  EXPECT_EQ(sleptMilliseconds(), 10'000U);
}

TEST(WindowsThreads, KillAThreadAndRecoverFromAFailedLaunch) {
  std::atomic<bool> running = false;
  const auto manager = ThreadCrxManager::Create([](void* flag) -> int64_t {
    *static_cast<std::atomic<bool>*>(flag) = true;
    return SleepEx(INFINITE, FALSE);
  });
  {
    const auto refusal = redirect(
        "_beginthreadex", +[]() -> uintptr_t { return 0; });
    EXPECT_FALSE(manager->Start(&running));
  }
  EXPECT_FALSE(manager->Start(&running));
  EXPECT_TRUE(manager->Stop());

  ASSERT_TRUE(manager->Start(&running));
  while (!running) sleepMilliseconds(1);
  EXPECT_TRUE(manager->Stop());
  EXPECT_EQ(machine().ledger.Count("thread"), 0);
}

TEST(MutexLock, GoesOnAfterATimeOutAndUnlocksOnce) {
  static std::string calls;
  Mutex mutex;
  const auto timeOut = redirect(
      "WaitForSingleObject", +[](HANDLE, DWORD limit) -> DWORD {
        calls += "wait " + std::to_string(limit);
        return WAIT_TIMEOUT;
      });
  const auto release = redirect(
      "ReleaseMutex", +[] {
        calls += ", release";
        return FALSE;
      });
  MutexLock(mutex).Release();
  EXPECT_EQ(calls, "wait 9999, release");
}

TEST(NamedSemaphore, ExcludesASecondHolderAndLeaksNoHandle) {
  {
    WindowsNamedSemaphore first("ABC:d", 300, true);
    EXPECT_FALSE(sim::Kernel::IsSemaphoreFree("abc_d"));
    EXPECT_THAT(
        raised<std::runtime_error>([] { WindowsNamedSemaphore("abc/D", 2, true); }),
        testing::AllOf(testing::StartsWith("windowsnamedsemaphore(line "),
                       EndsWith("), WaitForSingleObject failed: Specified timeout expired")));
    EXPECT_EQ(machine().clock.now(), 2000U);
    EXPECT_THAT(raised<std::runtime_error>([&] { first.ObtainLock(1); }),
                EndsWith("already obtained"));
    first.ReleaseLock();
    EXPECT_THAT(raised<std::runtime_error>([&] { first.ReleaseLock(); }),
                EndsWith("already released"));
  }
  {
    const auto refusal = redirect(
        "ReleaseSemaphore", +[] { return FALSE; });
    const WindowsNamedSemaphore unreleasable("abc_d", 0, true);
  }
  EXPECT_EQ(machine().ledger.Count("semaphore"), 0);
}

TEST(NamedSemaphore, ReportsTheSystemsReason) {
  const auto error = [] {
    return raised<std::runtime_error>([] { WindowsNamedSemaphore("name", 1, true); });
  };
  const auto abandoned = redirect(
      "WaitForSingleObject", +[]() -> DWORD { return WAIT_ABANDONED; });
  EXPECT_THAT(error(), EndsWith("semaphore abandoned by another thread"));
  const auto denied = redirect(
      "CreateSemaphoreA", +[] { return sim::failWith<HANDLE>(ERROR_ACCESS_DENIED); });
  EXPECT_THAT(error(), testing::AllOf(HasSubstr("CreateSemaphore failed: "), EndsWith(".\r\n")));
}

TEST(Files, AreReadWithoutTheLockButNeverInPart) {
  writeFile("a.xml", "<a/>");
  const auto noLock = redirect(
      "_locking", +[] { return -1; });
  EXPECT_EQ(readWholeFile("a.xml"), "<a/>");
  EXPECT_FALSE(fileExists("."));

  const auto noRead = redirect(
      "fread", +[] { return size_t{0}; });
  const auto noWrite = redirect(
      "fwrite", +[] { return size_t{0}; });
  XmlObject element("<old/>");
  const bool loadedOrSaved = element.Load("a.xml") || element.Save("b.xml");
  EXPECT_FALSE(loadedOrSaved);
  EXPECT_EQ(element.name(), "old");
}

TEST(Files, ReportAFailedFlushOrClose) {
  // A close that fails here leaves its file open, which is closed in the end.
  static std::vector<std::FILE*> leftOpen;
  const struct {
    const char* name;
    int (*failing)(std::FILE*);
  } failures[] = {
      {"fflush", +[](std::FILE*) { return EOF; }},
      {"fclose",
       +[](std::FILE* file) {
         leftOpen.push_back(file);
         return EOF;
       }},
  };
  for (const auto& [name, failing] : failures) {
    writeFile("two.xml", "<a/><b/>");
    {
      const auto failure = redirect(name, failing);
      EXPECT_FALSE(XmlObject::RemoveDocument("two.xml", 0)) << name;
    }
    for (std::FILE* file : std::exchange(leftOpen, {})) std::fclose(file);
  }
}

TEST(CodePages, FollowTheLanguage) {
  const std::string utf8 = "\u65E5";
  const std::string shiftJis = "\x93\xFA";
  useLanguage("ja", {{"Day", utf8}});
  EXPECT_EQ(toUtf8(shiftJis), utf8);
  EXPECT_EQ(translate("Day"), utf8);
  initializeTranslator("ja", true);
  loadLanguageTexts("test");
  EXPECT_EQ(translate("Day"), shiftJis);
}

TEST(Libraries, AreOpenedOrRaise) {
  EXPECT_EQ(raised<std::runtime_error>([] { openLibrary("absent.dll"); }),
            "LoadLibrary absent.dll failed: rc=126");
  const std::string longest(249, 'f');
  sim::Library& library = machine().libraries.Add("present.dll");
  library.exports.Add(
      longest, +[] {});
  library.exports.Add(
      longest + "f", +[] {});
  const Library module(openLibrary("present.dll"));
  EXPECT_NE(findLibrarySymbol(module.get(), longest), nullptr);
  EXPECT_EQ(findLibrarySymbol(module.get(), longest + "f"), nullptr);
}

TEST(Registry, GivesTextsInUtf8) {
  useLanguage("ja");
  const std::string path = "comprobe-test-" + std::to_string(GetCurrentProcessId());
  HKEY opened = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &opened, nullptr),
            ERROR_SUCCESS);
  const RegistryKey key(opened);
  const ScopeExit remove([&] { RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str()); });

  std::string name;
  std::vector<uint8_t> data;
  DWORD type = REG_NONE;
  const auto roundTrip = [&](DWORD storedType, const std::string& bytes) {
    RegSetValueExA(key.get(), "v", 0, storedType, ByteView::OfText(bytes).data(),
                   static_cast<DWORD>(bytes.size()));
    EXPECT_EQ(enumRegistryValue(key.get(), 0, name, data, type), ERROR_SUCCESS);
    return name + "=" + std::string(ByteView(data).Chars());
  };
  EXPECT_EQ(roundTrip(REG_SZ, "a\0b\0"s), "v=a\0"s);
  EXPECT_EQ(roundTrip(REG_MULTI_SZ, "a\0b\0\0c\0\0"s), "v=a\0b\0\0"s);
  EXPECT_EQ(roundTrip(REG_MULTI_SZ, "\0\0"s), "v=\0"s);
  EXPECT_EQ(roundTrip(REG_BINARY, "\x93\xFA\0x"s), "v=\x93\xFA\0x"s);
  EXPECT_EQ(enumRegistryValue(key.get(), 1, name, data, type), ERROR_NO_MORE_ITEMS);
  EXPECT_TRUE(name.empty() && data.empty());
}

class DeviceProperty : public testing::Test {
 protected:
  DeviceProperty() { useLanguage("ja"); }

  static std::string Read(DWORD type, const std::string& bytes) {
    storedType = type;
    stored = bytes;
    const auto value = readDeviceRegistryProperty(nullptr, nullptr, SPDRP_FRIENDLYNAME);
    return value ? std::string(ByteView(*value).Text()) : "none";
  }

 private:
  static BOOL Answer(HDEVINFO, SP_DEVINFO_DATA*, DWORD, DWORD* type, BYTE* buffer, DWORD size,
                     DWORD* required) {
    if (storedType == REG_NONE) return sim::failWith(ERROR_INVALID_DATA);
    *type = storedType;
    *required = static_cast<DWORD>(stored.size());
    if (size < stored.size()) return sim::failWith(ERROR_INSUFFICIENT_BUFFER);
    std::ranges::copy(stored, buffer);
    return TRUE;
  }

  static inline DWORD storedType;
  static inline std::string stored;
  const sim::ImportRedirection answer_ = redirect("SetupDiGetDeviceRegistryPropertyA", Answer);
};

TEST_F(DeviceProperty, ComesBackWholeInUtf8) {
  for (const int count : {1, 400, 600}) {  // Fits; fits only unconverted; does not fit.
    std::string shiftJis;
    std::string utf8;
    for (int i = 0; i < count; ++i) {
      shiftJis += "\x93\xFA";
      utf8 += "\u65E5";
    }
    EXPECT_EQ(Read(REG_SZ, shiftJis + '\0'), utf8) << count;
  }
  EXPECT_EQ(Read(REG_MULTI_SZ, "a\0b\0\0"s), "a\nb\n");
  EXPECT_EQ(Read(REG_MULTI_SZ, "\0"s), "\n");
}

TEST_F(DeviceProperty, MayBeEmptyOrMissing) {
  setDebugEnabled(true);
  EXPECT_EQ(Read(REG_MULTI_SZ, ""), "");
  EXPECT_EQ(Read(REG_NONE, ""), "none");
  EXPECT_THAT(debuggerOutput(),
              testing::StartsWith("PropertyRegDataType is REG_MULTI_SZ\nRequiredSize is 0\n"
                                  "SetupDiGetDeviceRegistryProperty for c result is FALSE: ("));
}

}  // namespace
}  // namespace comprobe::test
