// The library's XML and SMBIOS work against the programs that a user would pick for the same job,
// measured side by side in one run: each repetition times the library and then its peer.
//
//     peer_table SMBIOS_DECODE_PROGRAM

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/serverdump.h"
#include "bench/trees.h"
#include "hardware/smbios/walk.h"

extern char** environ;

namespace bench {
namespace {

using Seconds = std::chrono::duration<double>;
using Work = std::function<void()>;

constexpr int kRepetitions = 21;
constexpr Seconds kSampleTime{0.02};

double median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

Seconds timeOnce(const Work& work, int times) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < times; ++i) work();
  return (std::chrono::steady_clock::now() - start) / times;
}

// How often to repeat `work` for one sample of at least `kSampleTime`.
int timesFor(const Work& work) {
  const Seconds once = timeOnce(work, 1);
  return std::max(1, static_cast<int>(kSampleTime / std::max(once, Seconds(1e-9))));
}

struct Pair {
  double ours;
  double peer;
};

// The median seconds of each, over repetitions that alternate between the two.
Pair timePair(const Work& ours, const Work& peer) {
  const int oursTimes = timesFor(ours);
  const int peerTimes = timesFor(peer);
  std::vector<double> oursSamples, peerSamples;
  for (int i = 0; i < kRepetitions; ++i) {
    oursSamples.push_back(timeOnce(ours, oursTimes).count());
    peerSamples.push_back(timeOnce(peer, peerTimes).count());
  }
  return {median(oursSamples), median(peerSamples)};
}

void printHeader() {
  std::printf("%-44s %14s %22s %8s  %s\n", "Against other programs", "comprobe", "peer", "ratio",
              "goal");
}

void printRow(const char* work, const std::string& ours, const std::string& peer, double ratio,
              const char* goal) {
  std::printf("%-44s %14s %22s %8.2f  %s\n", work, ours.c_str(), peer.c_str(), ratio, goal);
}

std::string rate(double bytes, double seconds, const char* peer = "") {
  char text[64];
  std::snprintf(text, sizeof text, "%s%.0f MB/s", peer, bytes / seconds / 1e6);
  return text;
}

// Parsing: the ratio says how many times slower the library is.
void parseRow(const char* work, const std::string& text, const char* goal) {
  const Pair time = timePair([&] { XmlObject parsed(text); },
                             [&] {
                               pugi::xml_document document;
                               if (!document.load_buffer(text.data(), text.size())) {
                                 throw std::runtime_error("pugixml cannot parse the text");
                               }
                             });
  const auto size = static_cast<double>(text.size());
  printRow(work, rate(size, time.ours), rate(size, time.peer, "pugixml "), time.ours / time.peer,
           goal);
}

// pugixml writes what it is given in the library's own form: two blanks a level, no declaration.
struct StringWriter final : pugi::xml_writer {
  void write(const void* data, size_t size) override {
    text.append(static_cast<const char*>(data), size);
  }
  std::string text;
};

void writeRow(const XmlObject& tree) {
  const std::string text = tree.ToString();
  pugi::xml_document document;
  document.load_buffer(text.data(), text.size());
  const Pair time =
      timePair([&] { [[maybe_unused]] const std::string written = tree.ToString(); },
               [&] {
                 StringWriter writer;
                 document.save(writer, "  ", pugi::format_indent | pugi::format_no_declaration);
               });
  const auto size = static_cast<double>(text.size());
  printRow("write the 1 MB tree", rate(size, time.ours), rate(size, time.peer, "pugixml "),
           time.ours / time.peer, "at most 1.5");
}

// Time per element of a tree 256 levels deep against one 16 levels deep, with as many elements.
void depthRow() {
  constexpr int kElements = 1 << 14;
  const auto growth = [](const auto& parse) {
    const std::string shallow = chainsText(16, kElements / 15);
    const std::string deep = chainsText(256, kElements / 255);
    const Pair time = timePair([&] { parse(shallow); }, [&] { parse(deep); });
    return (time.peer / (kElements / 255 * 255)) / (time.ours / (kElements / 15 * 15));
  };
  const double ours = growth([](const std::string& text) { XmlObject parsed(text); });
  const double peer = growth([](const std::string& text) {
    pugi::xml_document document;
    document.load_buffer(text.data(), text.size());
  });
  char oursText[32], peerText[32];
  std::snprintf(oursText, sizeof oursText, "%.2f times", ours);
  std::snprintf(peerText, sizeof peerText, "pugixml %.2f times", peer);
  printRow("time per element, depth 256 over depth 16", oursText, peerText, ours / peer,
           "growth at most 1.15");
}

// The CPU time of a whole process, with its output thrown away.
double cpuSeconds(const std::vector<std::string>& command) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> arguments;
  for (const std::string& argument : command)
    arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);

  pid_t child = 0;
  const int failed =
      posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + command[0]);

  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(command[0] + " failed");
  }
  const auto seconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::string outputOf(const std::string& command) {
  std::string output;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  char buffer[4096];
  for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, read);
  if (pclose(pipe) != 0) throw std::runtime_error(command + " failed");
  return output;
}

size_t count(const std::string& text, const std::string& what) {
  size_t found = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++found;
  return found;
}

void smbiosRow(const std::string& decoder) {
  const sim::SmbiosTable table = twoSocketServerTable();
  const sim::Bytes file = dumpFileOf(table);
  const std::filesystem::path dump =
      std::filesystem::temp_directory_path() / ("peer_table." + std::to_string(getpid()) + ".bin");
  {
    std::FILE* out = std::fopen(dump.c_str(), "wb");
    if (out == nullptr || std::fwrite(file.data(), 1, file.size(), out) != file.size() ||
        std::fclose(out) != 0) {
      throw std::runtime_error("cannot write " + dump.string());
    }
  }

  // Both must have read every structure of the same bytes.
  const size_t structures = table.records.size();
  const size_t peerSaw = count(outputOf("dmidecode --from-dump " + dump.string()), "\nHandle 0x");
  if (peerSaw != structures) {
    throw std::runtime_error("dmidecode read " + std::to_string(peerSaw) + " of " +
                             std::to_string(structures) + " structures");
  }

  const std::vector<std::string> ours{decoder, dump.string(), "/dev/null"};
  const std::vector<std::string> peer{"dmidecode", "--from-dump", dump.string()};
  std::vector<double> oursTimes, peerTimes;
  for (int i = 0; i < kRepetitions; ++i) {
    oursTimes.push_back(cpuSeconds(ours));
    peerTimes.push_back(cpuSeconds(peer));
  }
  std::filesystem::remove(dump);

  char oursText[32], peerText[32], work[64];
  const double oursTime = median(oursTimes), peerTime = median(peerTimes);
  std::snprintf(oursText, sizeof oursText, "%.1f ms CPU", oursTime * 1e3);
  std::snprintf(peerText, sizeof peerText, "dmidecode %.1f ms CPU", peerTime * 1e3);
  std::snprintf(work, sizeof work, "decode %zu structures, write, whole process", structures);
  printRow(work, oursText, peerText, oursTime / peerTime, "at most 1.0");
}

// Two decodes of the server's table under one root: a little over 1 MB of text.
XmlObject smbiosTree() {
  const sim::SmbiosTable table = twoSocketServerTable();
  comprobe::SetSmbiosVersion(table.major, table.minor);
  XmlObject root = XmlObject::Named("structure");
  while (root.ToString().size() < 1'000'000) comprobe::WalkSmbiosTable(table.bytes(), root);
  return root;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  using namespace bench;
  if (argc != 2) {
    std::fprintf(stderr, "usage: peer_table SMBIOS_DECODE_PROGRAM\n");
    return 2;
  }
  try {
    printHeader();
    parseRow("parse 1,000 siblings with attributes", siblingTree(1'000).ToString(), "at most 3");
    parseRow("parse 16,000 siblings with attributes", siblingTree(16'000).ToString(), "at most 3");
    parseRow("parse a chain 256 deep", chainsText(256), "at most 3");
    const XmlObject tree = smbiosTree();
    parseRow("parse a 1 MB SMBIOS tree's text", tree.ToString(), "at most 3");
    writeRow(tree);
    smbiosRow(argv[1]);
    depthRow();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "peer_table: %s\n", error.what());
    return 1;
  }
  return 0;
}
