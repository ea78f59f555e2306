/*
 * Answers request packets as the firmware would. Answer records the request, has Dispatch choose a
 * handler by command and exact size, then adds stray replies and lets the tamper hook change the
 * result. Handlers build on replyTo, which copies the sequence number so that a reply can be
 * matched to its request. They read and change the public fields, so a test can set up the state
 * beforehand and inspect it afterwards.
 */
#include "sim/managementprocessor.h"

#include <string_view>

#include "settings.h"

// Every packet starts with its size (0), a sequence number (2), a command (4) and a reserved word.

namespace sim {
namespace {

namespace settings = comprobe::settings;

constexpr uint32_t kRefused = 1;
constexpr uint32_t kNotUnderstood = 0xFF;

/// A reply of zeros but for its header, and the error code that most have after it.
Bytes replyTo(const Bytes& request, size_t size, uint32_t errorCode = 0) {
  Bytes reply(size);
  put(reply, 0, static_cast<uint16_t>(size));
  put(reply, 2, get<uint16_t>(request, 2));
  // The top bit marks a reply: command 0x17 comes back as 0x8017.
  put(reply, 4, static_cast<uint16_t>(get<uint16_t>(request, 4) | 0x8000));
  put(reply, 8, errorCode);
  return reply;
}

bool hasGuardWord(const Bytes& request, size_t offset, std::string_view word) {
  // A shorter word is padded with zeros and a longer one is cut, so exactly eight bytes are
  // compared.
  Bytes expected(8);
  putBytes(expected, 0, word);
  return getBytes(request, offset, 8) == expected;
}

}  // namespace

ManagementProcessor::Replies ManagementProcessor::Answer(const Bytes& request) {
  // Recorded before any check, so malformed requests are kept too.
  requests.push_back(request);
  Replies replies = Dispatch(request);
  // Each stray is a copy of the last reply, put in front of the real ones. Inverting the request's
  // sequence number guarantees a mismatch: 0x0005 becomes 0xFFFA. A request without replies uses
  // up no strays.
  for (; strayReplies > 0 && !replies.empty(); --strayReplies) {
    Bytes stray = replies.back();
    put(stray, 2, static_cast<uint16_t>(~get<uint16_t>(request, 2)));
    replies.insert(replies.begin(), stray);
  }
  if (tamper) tamper(replies);
  return replies;
}

ManagementProcessor::Replies ManagementProcessor::Dispatch(const Bytes& request) {
  struct Handler {
    uint16_t command;
    size_t size;
    Bytes (ManagementProcessor::*answer)(const Bytes&);
  };
  // Command 0x70 appears twice, and the size tells its two forms apart. Because sizes must match
  // exactly, the handlers can index fixed positions such as request[27] without checking bounds.
  static constexpr Handler kHandlers[] = {
      {0x02, 8, &ManagementProcessor::AnswerStatus},
      {0x17, 16, &ManagementProcessor::AnswerUserReset},
      {0x70, 144, &ManagementProcessor::AnswerEepromCommand},
      {0x70, 148, &ManagementProcessor::AnswerEepromAccess},
      {0x72, 57, &ManagementProcessor::AnswerI2c},
      {0x77, 24, &ManagementProcessor::AnswerLoopback},
      {0x78, 268, &ManagementProcessor::AnswerLogin},
      {0x84, 20, &ManagementProcessor::AnswerCliConfiguration},
      {0x88, 28, &ManagementProcessor::AnswerIoBits},
  };

  // The size field must agree with the real length, and the header must be complete.
  if (request.size() >= 8 && get<uint16_t>(request, 0) == request.size()) {
    const auto command = get<uint16_t>(request, 4);
    // This command has no fixed size and may need several replies, so it does not fit the table.
    if (command == 0x43) return AnswerXml(request);
    for (const Handler& handler : kHandlers) {
      if (handler.command == command && handler.size == request.size()) {
        return {(this->*handler.answer)(request)};
      }
    }
  }
  return {replyTo(request, 12, kNotUnderstood)};
}

Bytes ManagementProcessor::AnswerStatus(const Bytes& request) {
  Bytes reply = replyTo(request, 100);
  put(reply, 16, status.firmware);
  put(reply, 30, status.hardware);
  put(reply, 68, status.boardClass);
  put(reply, 70, status.flag);
  put(reply, 71, status.application);
  return reply;
}

Bytes ManagementProcessor::AnswerUserReset(const Bytes& request) {
  if (!hasGuardWord(request, 8, settings::kUserResetGuardWord)) {
    return replyTo(request, 12, kRefused);
  }
  users.clear();
  return replyTo(request, 12);
}

Bytes ManagementProcessor::AnswerEepromCommand(const Bytes& request) {
  if (!hasGuardWord(request, 8, settings::kTransactionGuardWord)) return replyTo(request, 12, 6);
  eeprom = getBytes(request, 16, 128);
  return replyTo(request, 12);
}

Bytes ManagementProcessor::AnswerEepromAccess(const Bytes& request) {
  const auto operation = get<uint32_t>(request, 16);
  // Operation 1 reads the EEPROM and 2 replaces its contents. Even a refusal has the full 140
  // bytes.
  if (!hasGuardWord(request, 8, settings::kEepromAccessGuardWord) ||
      (operation != 1 && operation != 2)) {
    return replyTo(request, 140, kRefused);
  }
  Bytes reply = replyTo(request, 140);
  if (operation == 1) putBytes(reply, 12, eeprom);
  if (operation == 2) eeprom = getBytes(request, 20, 128);
  return reply;
}

Bytes ManagementProcessor::AnswerI2c(const Bytes& request) {
  const auto address = get<uint16_t>(request, 20);
  const uint8_t engine = request[22];
  const uint8_t writeCount = request[23];
  const uint8_t readCount = request[24];
  // The order of these checks decides which code is reported when several fields are wrong. The
  // limit of 32 bytes fits the packet: data starts at 25, and 25 + 32 = 57.
  if (!hasGuardWord(request, 12, settings::kTransactionGuardWord)) return replyTo(request, 57, 6);
  if (engine > 7) return replyTo(request, 57, 2);
  if (readCount > 32) return replyTo(request, 57, 4);
  if (writeCount > 32) return replyTo(request, 57, 5);

  Bytes read(readCount);
  const auto device = devices_.find({engine, address});
  // An absent device and one that does not acknowledge give the same code, so an EEPROM in its
  // write cycle looks as if it were missing.
  if (device == devices_.end() ||
      !device->second->Transfer(getBytes(request, 25, writeCount), read)) {
    return replyTo(request, 57, 105);
  }
  Bytes reply = replyTo(request, 57);
  // Repeats the guard word, address, engine and both counts, which fill bytes 12 to 24, just
  // before the data.
  putBytes(reply, 12, getBytes(request, 12, 13));
  putBytes(reply, 25, read);
  return reply;
}

Bytes ManagementProcessor::AnswerLoopback(const Bytes& request) {
  constexpr uint32_t kLastMode = 3;
  if (!hasGuardWord(request, 8, settings::kTransactionGuardWord)) return replyTo(request, 32, 1);
  if (get<uint32_t>(request, 16) > kLastMode) return replyTo(request, 32, 2);

  const auto packets = get<uint32_t>(request, 20);
  Bytes reply = replyTo(request, 32);
  put(reply, 16, packets);
  // With 10 packets sent and 2 lost, this reports 8.
  put(reply, 20, packets - network.lost);
  put(reply, 24, network.damaged);
  put(reply, 28, network.discarded);
  return reply;
}

Bytes ManagementProcessor::AnswerLogin(const Bytes& request) {
  const auto user = users.find(getText(request, 12, 128));
  // An unknown user and a wrong password get the same answer. Both texts end at a zero byte or
  // after 128 characters.
  if (user == users.end() || user->second != getText(request, 140, 128)) {
    return replyTo(request, 24, kRefused);
  }
  Bytes reply = replyTo(request, 24);
  put<uint32_t>(reply, 12, 0x11);  // A handle.
  put<uint32_t>(reply, 16, 0x02);  // The type of user.
  put<uint32_t>(reply, 20, 0x1F);  // The privileges.
  return reply;
}

Bytes ManagementProcessor::AnswerCliConfiguration(const Bytes& request) {
  cliSettings = getBytes(request, 8, 4);
  return replyTo(request, 12);
}

Bytes ManagementProcessor::AnswerIoBits(const Bytes& request) {
  const auto operation = get<uint32_t>(request, 8);
  const auto index = get<uint32_t>(request, 12);
  const bool writes = operation == 4 || operation == 5;
  const bool reads = (operation >= 1 && operation <= 3) || operation == 10;

  // Where the others have their error code, this reply repeats the operation.
  Bytes reply = replyTo(request, 28, operation);
  // The operation is checked before the index, and the error code goes to offset 20. The value
  // travels in the last byte, 27, in both directions.
  if (!reads && !writes) {
    put<uint32_t>(reply, 20, 1);
  } else if (index >= ioBits.size()) {
    put<uint32_t>(reply, 20, 2);
  } else if (writes) {
    ioBits[index] = request[27];
  } else {
    reply[27] = ioBits[index];
  }
  return reply;
}

ManagementProcessor::Replies ManagementProcessor::AnswerXml(const Bytes& request) {
  constexpr uint32_t kEndOfAnswer = 0x8000'0001;
  constexpr uint32_t kBusy = 0x8000'0004;

  const std::string text(request.begin() + 8, request.end());
  // An empty text gets no reply at all, and does not count against busyFor.
  if (text.empty()) return {};
  if (busyFor > 0) {
    --busyFor;
    return {replyTo(request, 12, kBusy)};
  }

  std::vector<std::string> pieces = {R"(<RESPONSE STATUS="0x0000"/>)"};
  if (const auto known = xmlAnswers.find(text); known != xmlAnswers.end()) pieces = known->second;
  Replies replies;
  for (const std::string& piece : pieces) {
    // Each piece gets a packet of its own, sized to fit: the default one has 27 characters, so its
    // packet has 39 bytes.
    putBytes(replies.emplace_back(replyTo(request, 12 + piece.size())), 12, piece);
  }
  // The end is a separate packet without text, so even a one-piece answer takes two replies.
  replies.push_back(replyTo(request, 12, kEndOfAnswer));
  return replies;
}

}  // namespace sim
