// Decodes the SMBIOS table of a dump file and writes its tree, as a user's process would: the whole
// process is what is timed against other programs.
//
//     smbios_decode DUMP [OUTPUT]

#include <cstdio>
#include <optional>
#include <string>

#include "common/bytes/byteview.h"
#include "common/files/files.h"
#include "common/xml/xmlobject.h"
#include "hardware/smbios/walk.h"

namespace comprobe {
namespace {

// Where the 32-bit entry point at the start of the file says the table is.
struct TableLocation {
  SmbiosVersion version;
  ByteView table;
  uint16_t structures;
};

std::optional<TableLocation> locateTable(ByteView file) {
  const auto major = file.Read<uint8_t>(0x06);
  const auto minor = file.Read<uint8_t>(0x07);
  const auto length = file.Read<uint16_t>(0x16);
  const auto offset = file.Read<uint32_t>(0x18);
  const auto structures = file.Read<uint16_t>(0x1C);
  if (file.Chars().substr(0, 4) != "_SM_" || !major || !minor || !length || !offset ||
      !structures || *offset > file.size()) {
    return std::nullopt;
  }
  return TableLocation{{*major, *minor}, file.Clip(*offset, *length), *structures};
}

}  // namespace
}  // namespace comprobe

int main(int argc, char** argv) {
  using namespace comprobe;
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: smbios_decode DUMP [OUTPUT]\n");
    return 2;
  }
  const std::optional<std::string> file = readWholeFile(argv[1]);
  const std::optional<TableLocation> location =
      file ? locateTable(ByteView::OfText(*file)) : std::nullopt;
  if (!location) {
    std::fprintf(stderr, "smbios_decode: %s holds no SMBIOS entry point\n", argv[1]);
    return 1;
  }

  SetSmbiosVersion(location->version.major, location->version.minor);
  XmlObject root = XmlObject::Named("structure");
  WalkSmbiosTable(location->table, root, location->structures);

  const std::string text = root.ToString();
  const File output = openFile(argc == 3 ? argv[2] : "/dev/stdout", "wb");
  if (!output || std::fwrite(text.data(), 1, text.size(), output.get()) != text.size()) {
    std::fprintf(stderr, "smbios_decode: cannot write the tree\n");
    return 1;
  }
  return 0;
}
