#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

#include "common/persistence/archive.h"
#include "common/persistence/classregistry.h"
#include "common/persistence/streamproxy.h"
#include "common/xml/xmlobject.h"
#include "tests/support/errors.h"
#include "tests/support/files.h"
#include "tests/support/platform.h"
#include "tests/support/statefile.h"

namespace comprobe::test {
namespace {

using namespace std::string_literals;
using namespace statefile;

constexpr const char* kFile = "state.bin";

// A pointer that is written before the member that it may point to.
struct Holder final : PersistentByProxy {
  static constexpr const char* kClassName = "Holder";

  void Stream(ptstream& stream, bool out, int32_t /*version*/) override {
    Archive archive(stream, out);
    archive.Pointer(pointer);
    archive.Object(member);
    archive.OwnedVector(owned);
  }
  Persistent* Assign(const Persistent& other) override {
    const auto* source = dynamic_cast<const Holder*>(&other);
    if (source != nullptr) member = source->member;
    return source != nullptr ? this : nullptr;
  }
  const char* GetClassName() const override { return kClassName; }
  std::unique_ptr<Persistent> Clone() const override { return nullptr; }

  XmlAttribute* pointer = nullptr;
  XmlAttribute member;
  std::vector<std::unique_ptr<Holder>> owned;
};

const std::string kTwoTexts = text("") + text("");

class Persistence : public testing::Test {
 protected:
  Persistence() {
    registerClass<XmlAttribute>();
    registerClass<XmlObject>();
    registerClass<Holder>();
  }

  static std::string Written(const std::function<void(optstream&)>& write) {
    {
      optstream out(kFile);
      write(out);
    }
    return readFile(kFile);
  }

  template <typename T>
  static std::string ReadError(const std::string& bytes) {
    writeFile(kFile, bytes);
    return raised<std::runtime_error>([] { iptstream(kFile).ReadRoot<T>(); });
  }
};

TEST_F(Persistence, WritesAnObjectOnceAndReadsItBackShared) {
  XmlAttribute attribute("id", "7");
  EXPECT_EQ(Written([&](optstream& out) {
              out.WritePointer(&attribute);
              out.WritePointer(&attribute);
              out.WritePointer(nullptr);
            }),
            "\3\0\0\0\0\14\0\0\0XmlAttribute\0\0\0\0\2\0\0\0id\1\0\0\0007"
            "\1\0\0\0\0"
            "\0"s);

  iptstream in(kFile);
  const auto first = in.ReadOwned<XmlAttribute>();
  XmlAttribute* second = nullptr;
  XmlAttribute* third = &attribute;
  in.ReadPointer(second);
  in.ReadPointer(third);
  EXPECT_EQ(first->value(), "7");
  EXPECT_EQ(second, first.get());
  EXPECT_EQ(third, nullptr);
}

TEST_F(Persistence, StreamsAnXmlTree) {
  XmlObject small("<a><b/></a>");
  const std::string noLists = count(0) + count(0) + count(0);
  EXPECT_EQ(Written([&](optstream& out) { out.WritePointer(&small); }),
            created(0, "XmlObject") + text("a") + text("") + kNull + u32(0) + noLists + count(1) +
                byValue(1) + text("b") + text("") + earlier(0) + u32(1) + noLists + count(0));

  // The file holds the declaration set on a child, but only a root keeps one, and writes it.
  XmlObject tree("<?xml version='1.0'?><?pi?><a x='1'>t<b y='2'><c/></b><d/></a>");
  tree.FindFirst("b")->SetDeclarationAttribute("encoding", "x");
  const std::string bytes = Written([&](optstream& out) { out.WritePointer(&tree); });
  ASSERT_THAT(bytes, testing::HasSubstr(text("encoding") + text("x")));
  const auto read = iptstream(kFile).ReadRoot<XmlObject>();
  EXPECT_TRUE(read->FindFirst("b")->declarationAttributes().empty());
  EXPECT_EQ(read->ToString(),
            "<?xml version=\"1.0\"?>\n<?pi?>\n<a x=\"1\">t  <b y=\"2\">\n    <c/>\n  </b>\n"
            "  <d/>\n</a>\n");
  EXPECT_EQ(read->FindFirst("b/c/../.."), read.get());

  for (size_t i = 0; i < bytes.size(); ++i) {
    EXPECT_NE(ReadError<XmlObject>(bytes.substr(0, i)), "nothing raised") << "cut at " << i;
    for (const char damage : {'\1', '\3', '\xFF'}) {
      ReadError<XmlObject>(std::string(bytes).replace(i, 1, 1, damage));
    }
  }
}

TEST_F(Persistence, PointsAnEarlierPointerAtTheMemberReadLater) {
  Holder holder;
  holder.member = {"k", "v"};
  holder.pointer = &holder.member;
  Written([&](optstream& out) { out.WritePointer(&holder); });

  const auto read = iptstream(kFile).ReadRoot<Holder>();
  EXPECT_EQ(read->pointer, &read->member);
  EXPECT_EQ(read->member.value(), "v");
}

TEST_F(Persistence, StreamsByProxy) {
  Holder holder;
  holder.member = {"k", "v"};
  Written([&](optstream& out) {
    out.WritePointerByProxy(&holder);
    out.WritePointerByProxy(&holder);
    out.WriteObjectByProxy(holder);
  });

  iptstream in(kFile);
  Holder* first = nullptr;
  Holder* second = nullptr;
  Holder read;
  in.ReadPointerByProxy(first);
  in.ReadPointerByProxy(second);
  in.ReadObjectByProxy(read);
  EXPECT_EQ(first, &read);
  EXPECT_EQ(second, &read);
  EXPECT_EQ(read.member.value(), "v");
}

TEST_F(Persistence, RefusesADamagedGraph) {
  const std::string root = created(0, "Holder");
  const std::string head = root + kNull + byValue(1) + kTwoTexts;
  const std::string child = created(2, "Holder") + kNull + byValue(3) + kTwoTexts + count(0);
  const struct {
    std::string bytes;
    const char* message;
  } cases[] = {
      {byValue(0), "Invalid byte value"},
      {root + kNull + created(1, "XmlAttribute"), "Invalid byte value"},
      {earlier(5), "Indexed object not found."},
      {kNull, "Indexed object pointer NULL"},
      {created(0, "holder"), "Attempting to stream unregistered class: holder"},
      {created(0, "XmlObject"), "wrong class"},
      {root + earlier(0), "wrong class"},
      {root + kNull + earlier(0), "cannot be replaced"},
      {root + kNull + byValue(0), "used twice"},
      {root + kNull + byValue(1) + u32(UINT32_MAX), "end of stream"},
      {head + count(UINT64_MAX), "end of stream"},
      {head + count(1) + earlier(0), "already has an owner"},
      {head + count(2) + child + earlier(2), "already has an owner"},
      {root + created(1, "XmlAttribute") + kTwoTexts + byValue(2) + kTwoTexts + count(0),
       "no owner"},
  };
  for (const auto& [bytes, message] : cases) {
    EXPECT_THAT(ReadError<Holder>(bytes), testing::HasSubstr(message));
  }
}

TEST_F(Persistence, LeavesNoPointerBehindWhenAnObjectMoves) {
  const auto error = [](const std::string& bytes, const std::function<void(iptstream&)>& read) {
    writeFile(kFile, bytes);
    iptstream in(kFile);
    return raised<std::runtime_error>([&] { read(in); });
  };
  const std::string attribute = created(0, "XmlAttribute") + kTwoTexts;
  XmlAttribute* pointer = nullptr;
  Holder* holder = nullptr;

  // Into a vector, whose elements move again.
  EXPECT_EQ(error(attribute + count(1) + earlier(0),
                  [&](iptstream& in) {
                    std::vector<XmlAttribute> elements;
                    in.ReadPointer(pointer);
                    in.ReadVector(elements);
                  }),
            "Pointer to a vector element");

  // Into an object of another class.
  EXPECT_EQ(error(attribute + earlier(0),
                  [&](iptstream& in) {
                    XmlObject element;
                    in.ReadPointer(pointer);
                    in.ReadObject(element);
                  }),
            "Indexed object cannot be replaced");

  // Away from a pointer to one of its members.
  const std::string whole = created(0, "Holder") + kNull + byValue(1) + kTwoTexts + count(0);
  EXPECT_EQ(error(whole + earlier(1) + earlier(0),
                  [&](iptstream& in) {
                    Holder copy;
                    in.ReadPointer(holder);
                    in.ReadPointer(pointer);
                    in.ReadObject(copy);
                  }),
            "Indexed object cannot be replaced");
}

TEST_F(Persistence, RefusesADamagedTree) {
  const std::string root = created(0, "XmlObject") + kTwoTexts + kNull;
  EXPECT_EQ(ReadError<XmlObject>(root + u32(UINT32_MAX)), "Invalid element depth");
  EXPECT_EQ(ReadError<XmlObject>(root + u32(257)), "Invalid element depth");

  // The first attribute was read into a temporary that is gone.
  EXPECT_EQ(ReadError<XmlObject>(root + u32(0) + count(2) + byValue(1) + kTwoTexts + earlier(1)),
            "Indexed object not found.");

  // A parent that is made on the spot could become a later child, and so on to any depth.
  const std::string leaf = created(1, "XmlObject") + kTwoTexts + kNull + u32(0) + count(0) +
                           count(0) + count(0) + count(0);
  EXPECT_EQ(ReadError<XmlObject>(created(0, "XmlObject") + kTwoTexts + leaf),
            "Streamed object is not the holder");

  std::string endless;
  for (uint32_t i = 0; i < 20'000; ++i) endless += created(i, "XmlObject") + kTwoTexts;
  EXPECT_THAT(ReadError<XmlObject>(endless), testing::HasSubstr("nested too deeply"));
}

TEST_F(Persistence, RefusesAFileLargerThanAnyStateOrOneThatCannotBeRead) {
  XmlAttribute attribute("id", "7");
  const std::string bytes = Written([&](optstream& out) { out.WritePointer(&attribute); });
  constexpr uint64_t kLimit = iptstream::kMaxFileBytes;
  constexpr uint64_t k4GiB = uint64_t{1} << 32;

  // What follows the root is never reached.
  writeFileOfSize(kFile, bytes, kLimit);
  EXPECT_EQ(iptstream(kFile).ReadRoot<XmlAttribute>()->value(), "7");

  // Windows tells the size of a file of 4 GiB or more modulo 4 GiB: the last two are told as the
  // limit exactly and as the root alone.
  for (const uint64_t size :
       {kLimit + 1, uint64_t{1} << 31, k4GiB + kLimit, k4GiB + bytes.size()}) {
    writeFileOfSize(kFile, bytes, size);
    EXPECT_EQ(raised<std::runtime_error>([] { iptstream{kFile}; }), "State file is too large")
        << size;
  }
  // A pipe tells no size, and a file of the kernel's tells more than it gives.
  for (const std::string& path : {unseekablePath(), shortPath()}) {
    EXPECT_EQ(raised<std::runtime_error>([&] { iptstream{path}; }), "State file cannot be read")
        << path;
  }
}

TEST_F(Persistence, AppendsToVectorsAndBoundsCStrings) {
  writeFile(kFile, count(1) + text("new") + text("abc") + text("abcd"));
  iptstream in(kFile);
  std::vector<std::string> texts = {"old"};
  in.ReadVector(texts);
  EXPECT_THAT(texts, testing::ElementsAre("old", "new"));
  char buffer[3];
  EXPECT_EQ(in.ReadCString(buffer), 3U);
  EXPECT_THROW(in.ReadCString(buffer), std::runtime_error);
}

TEST_F(Persistence, KeepsTheFirstFactoryOfAName) {
  const PersistentFactory none = [] { return std::unique_ptr<Persistent>(); };
  PersistentClassRegistry::Register({"Holder", none});
  PersistentClassRegistry::Register({"Starved", none});
  EXPECT_NE(PersistentClassRegistry::Find("Holder")(), nullptr);
  EXPECT_THAT(ReadError<Holder>(created(0, "Starved")), testing::HasSubstr("Out of memory"));
}

}  // namespace
}  // namespace comprobe::test
