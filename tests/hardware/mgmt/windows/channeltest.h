#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "common/errors/korerror.h"
#include "settings.h"
#include "tests/support/platform.h"
#include "tests/support/windows/machine.h"

namespace comprobe::test {

using Call = sim::ChannelLibrary::Call;
using Replies = sim::ManagementProcessor::Replies;
using sim::Bytes;

// The channel library's statuses.
inline constexpr uint32_t kOk = 0;
inline constexpr uint32_t kBroken = 7;
inline constexpr uint32_t kFull = 20;
inline constexpr uint32_t kEmpty = 21;

inline sim::ChannelLibrary& channels() { return machine().channels; }
inline sim::ManagementProcessor& processor() { return machine().managementProcessor; }
inline int openChannels() { return machine().ledger.Count("channel"); }

/// From now on every reply has `value` at `offset`.
template <typename T>
void forceField(size_t offset, T value) {
  processor().tamper = [=](Replies& replies) {
    for (Bytes& reply : replies) sim::put(reply, offset, value);
  };
}
inline void forceErrorCode(uint32_t code) { forceField(8, code); }

/// From now on every request gets `count` replies, all to another command.
inline void answerAnotherCommand(size_t count) {
  processor().tamper = [count](Replies& replies) {
    replies.assign(count, Bytes(replies.back()));
    for (Bytes& reply : replies) reply[4] ^= 1;
  };
}

/// A packet with sequence number 0, whose `body` is padded with zeros.
inline Bytes packet(uint16_t size, uint16_t command, std::initializer_list<Bytes> body = {}) {
  Bytes bytes(8);
  sim::put(bytes, 0, size);
  sim::put(bytes, 4, command);
  for (const Bytes& field : body) bytes.insert(bytes.end(), field.begin(), field.end());
  bytes.resize(size);
  return bytes;
}

inline Bytes padded(std::string_view text, size_t size = 8) {
  Bytes bytes(size);
  sim::putBytes(bytes, 0, text);
  return bytes;
}

inline Bytes i2cPacket(uint8_t engine, uint8_t address, const Bytes& written, uint8_t readCount) {
  const auto writeCount = static_cast<uint8_t>(written.size());
  return packet(57, 0x72,
                {Bytes(4),
                 padded(settings::kTransactionGuardWord),
                 {address, 0, engine, writeCount, readCount},
                 written});
}

/// The requests since the last call, with their sequence numbers set to 0.
inline std::vector<Bytes> takeRequests() {
  std::vector<Bytes> requests = std::exchange(processor().requests, {});
  for (Bytes& request : requests) sim::put<uint16_t>(request, 2, 0);
  return requests;
}

/// "message / details" of the `KorError` that `action` raises, or "".
inline std::string failureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const KorError& error) {
    return error.details().empty() ? error.message() : error.message() + " / " + error.details();
  }
  return "";
}

/// Between operations, whatever their outcome, nothing is held.
inline void expectAllReleased() {
  EXPECT_EQ(openChannels(), 0);
  EXPECT_EQ(channels().badHandles(), 0);
  EXPECT_TRUE(sim::Kernel::IsSemaphoreFree("xmc_channel_semaphore"));
}

/// A fault, and what an operation's retry rules make of it.
struct RetryCase {
  struct Fault {
    Call call;
    uint32_t status;
    size_t count = 1;
  };
  struct Effort {
    int creates;
    int sends;
    int receives;
    int sleptMs;
    bool operator==(const Effort&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Effort& e) {
      return out << e.creates << " creates, " << e.sends << " sends, " << e.receives
                 << " receives, " << e.sleptMs << " ms";
    }
  };

  const char* name;
  std::vector<Fault> faults;
  Effort effort;
  std::string failure;
  std::function<void()> prepare;
};

/// Runs each case on the one machine. `operation` answers its failure, or "".
inline void checkRetries(const std::vector<RetryCase>& cases,
                         const std::function<std::string()>& operation) {
  const auto effortSince = [](const RetryCase::Effort& start) -> RetryCase::Effort {
    return {channels().Count(Call::Create) - start.creates,
            channels().Count(Call::Send) - start.sends,
            channels().Count(Call::Receive) - start.receives,
            static_cast<int>(sleptMilliseconds()) - start.sleptMs};
  };
  for (const RetryCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& fault : c.faults) channels().Script(fault.call, fault.status, fault.count);
    processor().tamper = nullptr;
    if (c.prepare) c.prepare();

    const RetryCase::Effort start = effortSince({});
    EXPECT_EQ(operation(), c.failure);
    EXPECT_EQ(effortSince(start), c.effort);
    EXPECT_EQ(channels().unlockedCalls(), 0);
    expectAllReleased();
  }
}

/// Checks in the end, while the test's client still lives, that it holds nothing.
class ChannelTest : public testing::Test {
  void TearDown() override { expectAllReleased(); }
};

}  // namespace comprobe::test
