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
#include <string_view>
#include <utility>
#include <vector>

#include "bench/serverdump.h"
#include "bench/trees.h"
#include "hardware/smbios/walk.h"

extern char** environ;

namespace bench {
namespace {

using Seconds = std::chrono::duration<double>;
using Work = std::function<void()>;
using Sample = std::function<double()>;  ///< One measurement, in seconds.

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

// The time of one `work`, from a sample that repeats it for at least `kSampleTime`.
Sample timed(Work work) {
  const Seconds once = timeOnce(work, 1);
  const int times = std::max(1, static_cast<int>(kSampleTime / std::max(once, Seconds(1e-9))));
  return [work = std::move(work), times] { return timeOnce(work, times).count(); };
}

// The median of each, over repetitions that take one sample of each in turn.
std::vector<double> alternate(const std::vector<Sample>& samples) {
  std::vector<std::vector<double>> values(samples.size());
  for (int i = 0; i < kRepetitions; ++i) {
    for (size_t j = 0; j < samples.size(); ++j) values[j].push_back(samples[j]());
  }
  std::vector<double> medians;
  for (const std::vector<double>& one : values) medians.push_back(median(one));
  return medians;
}

void peerParse(const std::string& text) {
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size())) {
    throw std::runtime_error("pugixml cannot parse the text");
  }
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

// Each ratio says how many times longer the library takes.
void parseRow(const char* work, const std::string& text, const char* goal) {
  const std::vector<double> time =
      alternate({timed([&] { XmlObject parsed(text); }), timed([&] { peerParse(text); })});
  const auto size = static_cast<double>(text.size());
  printRow(work, rate(size, time[0]), rate(size, time[1], "pugixml "), time[0] / time[1], goal);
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
  const std::vector<double> time = alternate({
      timed([&] { [[maybe_unused]] const std::string written = tree.ToString(); }),
      timed([&] {
        StringWriter writer;
        document.save(writer, "  ", pugi::format_indent | pugi::format_no_declaration);
      }),
  });
  const auto size = static_cast<double>(text.size());
  printRow("write the 1 MB tree", rate(size, time[0]), rate(size, time[1], "pugixml "),
           time[0] / time[1], "at most 1.5");
}

// Time per element of a tree 256 levels deep against one 16 levels deep, with as many elements.
void depthRow() {
  constexpr int kElements = 1 << 14;
  constexpr int kShallowChains = kElements / 15;
  constexpr int kDeepChains = kElements / 255;
  const std::string shallow = chainsText(16, kShallowChains);
  const std::string deep = chainsText(256, kDeepChains);
  const std::vector<double> time = alternate({
      timed([&] { XmlObject parsed(shallow); }),
      timed([&] { XmlObject parsed(deep); }),
      timed([&] { peerParse(shallow); }),
      timed([&] { peerParse(deep); }),
  });
  const auto growth = [](double shallowTime, double deepTime) {
    return (deepTime / (kDeepChains * 255)) / (shallowTime / (kShallowChains * 15));
  };
  const double ours = growth(time[0], time[1]);
  const double peer = growth(time[2], time[3]);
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

// The instructions that a whole process carries out, as callgrind counts them: a figure that the
// machine's other work does not move.
double instructions(const std::string& command) {
  const std::string report = outputOf("valgrind --tool=callgrind --callgrind-out-file=/dev/null " +
                                      command + " 2>&1 >/dev/null");
  constexpr std::string_view kCollected = "Collected : ";
  const size_t at = report.find(kCollected);
  if (at == std::string::npos) throw std::runtime_error("callgrind counted nothing: " + command);
  return std::stod(report.substr(at + kCollected.size()));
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

  // The peer must have read every structure. A few of the library's decoders leave no trace, so
  // its tree cannot tell.
  const size_t structures = table.records.size();
  const size_t peerSaw = count(outputOf("dmidecode --from-dump " + dump.string()), "\nHandle 0x");
  if (peerSaw != structures) {
    throw std::runtime_error("dmidecode read " + std::to_string(peerSaw) + " of " +
                             std::to_string(structures) + " structures");
  }

  const std::vector<double> time = alternate({
      [&] {
        return cpuSeconds({decoder, dump.string(), "/dev/null"});
      },
      [&] {
        return cpuSeconds({"dmidecode", "--from-dump", dump.string()});
      },
  });
  const double oursInstructions = instructions(decoder + " " + dump.string() + " /dev/null");
  const double peerInstructions = instructions("dmidecode --from-dump " + dump.string());
  std::filesystem::remove(dump);

  char oursText[32], peerText[32], work[64];
  std::snprintf(oursText, sizeof oursText, "%.1f ms CPU", time[0] * 1e3);
  std::snprintf(peerText, sizeof peerText, "dmidecode %.1f ms CPU", time[1] * 1e3);
  std::snprintf(work, sizeof work, "decode %zu structures, write, whole process", structures);
  printRow(work, oursText, peerText, time[0] / time[1], "at most 1.0");

  std::snprintf(oursText, sizeof oursText, "%.1f M", oursInstructions / 1e6);
  std::snprintf(peerText, sizeof peerText, "dmidecode %.1f M", peerInstructions / 1e6);
  printRow("  the same, instructions (callgrind)", oursText, peerText,
           oursInstructions / peerInstructions, "");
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
