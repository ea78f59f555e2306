// The library's XML and SMBIOS work against the programs that a user would pick for the same job,
// measured side by side in one run: each repetition times the library and then its peer. Each
// side's result is checked before it is timed, so that neither is fast by doing less.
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
#include "common/text/format.h"
#include "hardware/smbios/walk.h"

extern char** environ;

namespace bench {
namespace {

using comprobe::stringPrintf;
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

void peerLoad(pugi::xml_document& document, const std::string& text) {
  const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
  if (!result) {
    throw std::runtime_error(std::string("pugixml cannot parse the text: ") + result.description());
  }
}

void peerParse(const std::string& text) {
  pugi::xml_document document;
  peerLoad(document, text);
}

/// A figure's goal: met when the figure is at most `limit`.
struct Goal {
  const char* text;
  double limit;

  std::string Verdict(double figure) const {
    return stringPrintf("%s: %s", text, figure <= limit ? "met" : "not met");
  }
};

void printHeader() {
  std::printf("%-44s %14s %22s %8s  %s\n", "Against other programs", "comprobe", "peer", "ratio",
              "goal");
}

void printRow(const std::string& work, const std::string& ours, const std::string& peer,
              double ratio, const std::string& goal = {}) {
  std::printf("%-44s %14s %22s %8.2f%s%s\n", work.c_str(), ours.c_str(), peer.c_str(), ratio,
              goal.empty() ? "" : "  ", goal.c_str());
}

std::string rate(double bytes, double seconds, const char* peer = "") {
  return stringPrintf("%s%.0f MB/s", peer, bytes / seconds / 1e6);
}

// What the library's parse of a text must write back: `Exact`ly its writer's text of the tree that
// the text holds, or the same `ButForIndent`. An element without a name writes no tags, and its
// children follow a blank line a level deeper; a parse reads them as the parent's own, so a tree
// with such elements (the SMBIOS tree has them) writes back with their children's blanks changed.
enum class Reread { Exact, ButForIndent };

// `text` without the blanks that begin its lines, and without its empty lines.
std::string withoutIndent(std::string_view text) {
  std::string out;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    if (const size_t first = line.find_first_not_of(' '); first != std::string_view::npos) {
      out.append(line.substr(first)).push_back('\n');
    }
    at = end + 1;
  }
  return out;
}

// The library must read the text as the tree that its writer wrote it from, and pugixml must read
// it without an error.
void checkParse(const std::string& text, const std::string& written,
                Reread reread = Reread::Exact) {
  const std::string again = XmlObject(text).ToString();
  const bool same =
      reread == Reread::Exact ? again == written : withoutIndent(again) == withoutIndent(written);
  if (!same) throw std::runtime_error("the library's tree of a text writes another tree");
  peerParse(text);
}

// Each ratio says how many times longer the library takes. `written` is the library writer's text
// of the tree that `text` holds.
void parseRow(const char* work, const std::string& text, const std::string& written,
              Reread reread = Reread::Exact) {
  checkParse(text, written, reread);
  const std::vector<double> time =
      alternate({timed([&] { XmlObject parsed(text); }), timed([&] { peerParse(text); })});
  const auto size = static_cast<double>(text.size());
  const double ratio = time[0] / time[1];
  printRow(work, rate(size, time[0]), rate(size, time[1], "pugixml "), ratio,
           Goal{"at most 3", 3}.Verdict(ratio));
}

// pugixml writes what it is given in the library's own form: two blanks a level, no declaration.
struct StringWriter final : pugi::xml_writer {
  void write(const void* data, size_t size) override {
    text.append(static_cast<const char*>(data), size);
  }
  std::string text;
};

std::string peerWrite(const pugi::xml_document& document) {
  StringWriter writer;
  document.save(writer, "  ", pugi::format_indent | pugi::format_no_declaration);
  return std::move(writer.text);
}

// The same tree written by each; each rate counts the bytes that its side writes.
void writeRow(const XmlObject& tree) {
  const std::string text = tree.ToString();
  pugi::xml_document document;
  peerLoad(document, text);
  const std::string peerText = peerWrite(document);
  if (XmlObject(peerText).ToString() != XmlObject(text).ToString()) {
    throw std::runtime_error("pugixml's text of the tree reads as another tree");
  }

  const std::vector<double> time = alternate({
      timed([&] { [[maybe_unused]] const std::string written = tree.ToString(); }),
      timed([&] { [[maybe_unused]] const std::string written = peerWrite(document); }),
  });
  const double ratio = time[0] / time[1];
  printRow("write the 1 MB tree", rate(static_cast<double>(text.size()), time[0]),
           rate(static_cast<double>(peerText.size()), time[1], "pugixml "), ratio,
           Goal{"at most 1.5", 1.5}.Verdict(ratio));
}

// Time per element of a tree 256 levels deep against one 16 levels deep, with as many elements.
void depthRow() {
  constexpr int kElements = 1 << 14;
  constexpr int kShallowChains = kElements / 15;
  constexpr int kDeepChains = kElements / 255;
  const std::string shallow = chainsText(16, kShallowChains);
  const std::string deep = chainsText(256, kDeepChains);
  checkParse(shallow, chainTree(16, kShallowChains).ToString());
  checkParse(deep, chainTree(256, kDeepChains).ToString());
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
  printRow("time per element, depth 256 over depth 16", stringPrintf("%.2f times", ours),
           stringPrintf("pugixml %.2f times", peer), ours / peer,
           Goal{"growth at most 1.15", 1.15}.Verdict(ours));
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

// The simulated server's structures, as many as give both programs the work of a large two-socket
// server's table.
sim::SmbiosTable largeServerTable() { return serverTableOf(440); }

void smbiosRow(const std::string& decoder) {
  const sim::SmbiosTable table = largeServerTable();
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

  // Each must have read every structure: the library's tree holds an element for each.
  const size_t structures = table.records.size();
  const std::string ours = outputOf(decoder + " " + dump.string());
  const std::string peer = outputOf("dmidecode --from-dump " + dump.string());
  const size_t oursSaw = XmlObject(ours).children().size();
  const size_t peerSaw = count(peer, "\nHandle 0x");
  if (oursSaw != structures || peerSaw != structures) {
    throw std::runtime_error(stringPrintf(
        "of %zu structures, the library read %zu and dmidecode %zu", structures, oursSaw, peerSaw));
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

  const double ratio = time[0] / time[1];
  printRow(stringPrintf("decode %zu structures, write, whole process", structures),
           stringPrintf("%.1f ms CPU", time[0] * 1e3),
           stringPrintf("dmidecode %.1f ms CPU", time[1] * 1e3), ratio,
           Goal{"at most 1.0", 1.0}.Verdict(ratio));
  printRow("  the same, instructions (callgrind)", stringPrintf("%.1f M", oursInstructions / 1e6),
           stringPrintf("dmidecode %.1f M", peerInstructions / 1e6),
           oursInstructions / peerInstructions);
  // The library's tree carries captions and raw values that dmidecode's text does not.
  const auto kilobytes = [](const std::string& text) {
    return static_cast<double>(text.size()) / 1e3;
  };
  printRow("  the same, bytes written", stringPrintf("%.0f kB", kilobytes(ours)),
           stringPrintf("dmidecode %.0f kB", kilobytes(peer)), kilobytes(ours) / kilobytes(peer));
}

// Decodes of the large server's table under one root, to a little over 1 MB of text.
XmlObject smbiosTree() {
  const sim::SmbiosTable table = largeServerTable();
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
    const std::string few = siblingTree(1'000).ToString();
    const std::string many = siblingTree(16'000).ToString();
    parseRow("parse 1,000 siblings with attributes", few, few);
    parseRow("parse 16,000 siblings with attributes", many, many);
    parseRow("parse a chain 256 deep", chainsText(256), chainTree(256).ToString());
    const XmlObject tree = smbiosTree();
    const std::string text = tree.ToString();
    parseRow("parse a 1 MB SMBIOS tree's text", text, text, Reread::ButForIndent);
    writeRow(tree);
    smbiosRow(argv[1]);
    depthRow();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "peer_table: %s\n", error.what());
    return 1;
  }
  return 0;
}
