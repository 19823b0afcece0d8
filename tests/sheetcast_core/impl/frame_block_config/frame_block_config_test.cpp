// The frame-block configuration file: which names a file gives, and which files are refused.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "impl/frame_block_config.h"
#include "temp_directory.h"

namespace {

using Names = std::vector<std::wstring>;
using sheetcast::test::TempDirectory;

// One table row: a label for SCOPED_TRACE, a function that builds the input inside a fresh
// TempDirectory and returns its path, and the names readCADBlockConfig must return.
struct ConfigCase {
  const char* name;
  // Makes the input below the directory and returns its path.
  std::function<std::string(const TempDirectory&)> make;
  // Names come back in file order and duplicates are kept, as A3_FRAME twice in the first row
  // shows; every refused input expects an empty list.
  Names expected;
};

// Returns a make function that writes the text to frames.xml and returns that file's path; the
// text is captured by value, so the lambda stays valid after the argument is gone.
std::function<std::string(const TempDirectory&)> file(const std::string& text) {
  return [text](const TempDirectory& dir) {
    dir.Write("frames.xml", text);
    return (dir.path() / "frames.xml").string();
  };
}

// The rows expect only TitleBlock elements directly under the root with a non-empty name (Deep and
// Inner are skipped), with entities resolved and blanks and case kept. A name with invalid UTF-8
// is dropped while Good is still read, but an unclosed root gives nothing at all, not the A parsed
// before the cut.
TEST(FrameBlockConfig, NamesOfTheRootsTitleBlocks) {
  const std::vector<ConfigCase> cases = {
      {"good file",
       file("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Frames>\n"
            "  <TitleBlock Name=\"A3_FRAME\"/>\n  <TitleBlock Name=\"A1_FRAME\"/>\n"
            "  <TitleBlock Name=\"A3_FRAME\"/>\n</Frames>\n"),
       {L"A3_FRAME", L"A1_FRAME", L"A3_FRAME"}},
      {"empty and unnamed elements, another element with a name",
       file("<Any><TitleBlock Name=\"A\"/><TitleBlock Name=\"\"/><TitleBlock/>"
            "<Frame Name=\"X\"/><TitleBlock Name=\"B\"></TitleBlock></Any>"),
       {L"A", L"B"}},
      {"nested elements", file("<Root><Group><TitleBlock Name=\"Deep\"/></Group>"
                               "<TitleBlock Name=\"Top\"><TitleBlock Name=\"Inner\"/></TitleBlock></Root>"),
       {L"Top"}},
      {"entities resolved, blanks and case kept",
       file("<R><TitleBlock Name=\" a&amp;b \"/><TitleBlock Name=\"&#x5E45;Frame\"/></R>"),
       {L" a&b ", L"\u5E45Frame"}},
      {"invalid UTF-8 in a name",
       file("<R><TitleBlock Name=\"bad\xC3(\"/><TitleBlock Name=\"over\xC0\xAF\"/>"
            "<TitleBlock Name=\"cut\xE5\xB9\"/><TitleBlock Name=\"Good\"/></R>"),
       {L"Good"}},
      {"unclosed element", file("<R><TitleBlock Name=\"A\"/>"), {}},
      {"zero bytes", file(""), {}},
      {"text without an element", file("just text"), {}},
      {"missing file", [](const TempDirectory& dir) { return (dir.path() / "none.xml").string(); }, {}},
      {"empty path", [](const TempDirectory&) { return std::string(); }, {}},
      {"a directory", [](const TempDirectory& dir) { return dir.path().string(); }, {}},
      {"a FIFO",
       [](const TempDirectory& dir) {
         const std::string path = (dir.path() / "pipe.xml").string();
         // The FIFO is created but never opened for writing, so the row expects the reader to
         // refuse it rather than wait for data.
         EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
         return path;
       },
       {}},
      {"a character device", [](const TempDirectory&) { return std::string("/dev/zero"); }, {}},
      {"larger than 16 MiB",
       [](const TempDirectory& dir) {
         const std::string path = file("<R><TitleBlock Name=\"A\"/></R>")(dir);
         // The content is valid XML, and truncate then extends it with zero bytes to one past
         // kFrameBlockConfigMaxBytes, so the size limit is what makes the result empty.
         EXPECT_EQ(truncate(path.c_str(), static_cast<off_t>(kFrameBlockConfigMaxBytes) + 1), 0);
         return path;
       },
       {}},
  };
  for (const ConfigCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own directory, removed at the end of the iteration, so a file or FIFO from
    // one row cannot affect the next.
    TempDirectory dir;
    const std::string path = c.make(dir);
    // Each byte of the path becomes one wide character, which gives the same path only while it is
    // ASCII.
    EXPECT_EQ(readCADBlockConfig(std::wstring(path.begin(), path.end())), c.expected);
  }
}

TEST(FrameBlockConfig, AFileOfTheLargestSizeIsRead) {
  TempDirectory dir;
  const std::string head = "<R><TitleBlock Name=\"A\"/></R>";
  // The XML is padded with spaces to exactly kFrameBlockConfigMaxBytes bytes, so the limit is
  // inclusive; whitespace after the root element is still well-formed XML.
  dir.Write("frames.xml", head + std::string(kFrameBlockConfigMaxBytes - head.size(), ' '));
  const std::string path = (dir.path() / "frames.xml").string();
  EXPECT_EQ(readCADBlockConfig(std::wstring(path.begin(), path.end())), Names{L"A"});
}

}  // namespace
