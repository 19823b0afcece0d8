// The PDF writer on its own: number formatting, compact content streams, and documents that
// qpdf and poppler accept with exact page sizes and the document texts as given.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "pdf_probe.h"
#include "writer/byte_sink.h"
#include "writer/content_stream.h"
#include "writer/pdf_document.h"
#include "writer/pdf_number.h"

namespace {

using namespace pdf_writer;

// formatNumber writes into the caller's buffer and returns how many characters it wrote, so the
// string is built from exactly that prefix; 32 bytes is the room every case below gets.
std::string format(double value, int decimals) {
  char text[32];
  return std::string(text, formatNumber(value, decimals, text));
}

// Each case gives a value, the decimals to round at, and the text expected. Trailing zeros and a
// bare point are dropped: 99.999 at 2 decimals rounds to 100.00, written 100. Negative zero, and
// anything that rounds to zero such as -0.004, prints as 0 with no sign. 1e20 is expected as the
// 16-digit 1000000000000000, never in exponent form.
TEST(PdfNumber, FormatsShortFixedNumbersWithoutLocale) {
  struct Case {
    double value;
    int decimals;
    const char* expected;
  } cases[] = {
      {0.0, 2, "0"},          {-0.0, 2, "0"},         {1.0, 2, "1"},        {-1.5, 2, "-1.5"},
      {123.456, 2, "123.46"}, {0.004, 2, "0"},        {-0.004, 2, "0"},     {0.005, 3, "0.005"},
      {1190.551, 2, "1190.55"}, {2.0 / 3.0, 6, "0.666667"}, {1e20, 2, "1000000000000000"},
      {0.1, 2, "0.1"},        {10.0, 0, "10"},        {99.999, 2, "100"},
  };
  for (const Case& c : cases) EXPECT_EQ(format(c.value, c.decimals), c.expected) << c.value;
}

// A repeated colour or width adds no bytes. Red takes the three-number RG operator, while a pure
// grey takes the one-number G: 128/255 = 0.50196, written at three decimals as 0.502.
TEST(ContentStream, WritesStateOnlyWhenItChanges) {
  RawSink sink;
  {
    ContentStream stream(sink);
    stream.setStrokeColor({255, 0, 0});
    stream.setStrokeColor({255, 0, 0});
    stream.setLineWidth(0.5);
    stream.setLineWidth(0.5);
    stream.moveTo(1, 2);
    stream.lineTo(3.25, 4);
    stream.stroke();
    // Grey becomes the stroke colour here, before q, so it is the state that Q brings back.
    stream.setStrokeColor({128, 128, 128});
    stream.save();
    stream.setStrokeColor({0, 0, 0});
    // After Q the stream again holds the grey set before q, which is why the grey that follows is
    // dropped.
    stream.restore();
    stream.setStrokeColor({128, 128, 128});  // restored state: nothing to write
    stream.flush();
  }
  // The stream was destroyed at the closing brace above, so everything it wrote is in the sink
  // before finish() returns the text.
  EXPECT_EQ(sink.finish(), "1 0 0 RG\n0.5 w\n1 2 m\n3.25 4 l\nS\n0.502 G\nq\n0 G\nQ\n");
}

TEST(ContentStream, CompressedOutputInflatesToTheSameText) {
  DeflateSink deflated;
  RawSink raw;
  // Both sinks get the same 200000 path operators from the same code, so any difference after
  // inflating comes from the deflate sink alone.
  for (ByteSink* sink : {static_cast<ByteSink*>(&deflated), static_cast<ByteSink*>(&raw)}) {
    ContentStream stream(*sink);
    for (int i = 0; i < 100000; ++i) {
      stream.moveTo(i * 0.5, 10);
      stream.lineTo(i * 0.5, 20);
    }
    stream.stroke();
    stream.flush();
  }
  const std::string packed = deflated.finish();
  const std::string plain = raw.finish();
  // The buffer is 16 bytes longer than the plain text. uncompress fails with Z_BUF_ERROR if the
  // inflated data will not fit, and it sets length to the real size, which resize then applies.
  std::string unpacked(plain.size() + 16, '\0');
  uLongf length = static_cast<uLongf>(unpacked.size());
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(&unpacked[0]), &length,
                       reinterpret_cast<const Bytef*>(packed.data()), packed.size()),
            Z_OK);
  unpacked.resize(length);
  EXPECT_EQ(unpacked, plain);
  // The coordinates follow a steady pattern, so deflate must shrink the text at least fourfold;
  // stored, uncompressed bytes would fail this check.
  EXPECT_LT(packed.size(), plain.size() / 4);
}

// One sink and one content block serve the pages of a document in turn: after a long page, a
// restarted sink gives a short page exactly the bytes a new sink gives it.
TEST(ContentStream, ARestartedSinkWritesWhatANewOneWrites) {
  std::vector<char> block;  // kept from page to page like the sink
  // Each call builds a new ContentStream on the shared sink and block, writes `lines` vertical
  // strokes, and returns what finish() yields for that page.
  auto page = [&block](ByteSink& sink, int lines) {
    ContentStream stream(sink, block);
    for (int i = 0; i < lines; ++i) {
      stream.moveTo(i * 0.25, 10);
      stream.lineTo(i * 0.25, 20);
    }
    stream.stroke();
    stream.flush();
    return sink.finish();
  };
  for (bool compress : {true, false}) {
    SCOPED_TRACE(compress);
    auto reused = makeSink(compress);
    const std::string longPage = page(*reused, 100000);
    // restart() comes between pages. The short page must carry nothing over from the 100000-line
    // page, whether in the sink or in the shared block.
    reused->restart();
    const std::string shortPage = page(*reused, 3);
    auto fresh = makeSink(compress);
    EXPECT_EQ(shortPage, page(*fresh, 3));
    reused->restart();
    // Going back to the long page after the short one must reproduce the first long page byte for
    // byte.
    EXPECT_EQ(page(*reused, 100000), longPage);
  }
}

// One 100 by 100 square at 10,10, filled with the non-zero rule. Whether the sink compressed is
// read before finish() and travels with the bytes in StreamData.
StreamData squarePage(bool compress) {
  auto sink = makeSink(compress);
  ContentStream stream(*sink);
  stream.rectangle(10, 10, 100, 100);
  stream.fill(FillRule::kNonZero);
  stream.flush();
  const bool compressed = sink->compressed();
  return StreamData{sink->finish(), compressed};
}

// The ofstream is local to this function, so the file is flushed and closed when writeFile
// returns, before any probe opens the path. The callback appends each piece that write hands it.
std::string writeFile(PdfDocument& document, const DocumentInfo& info, const WriteOptions& options) {
  const std::string path = pdf_probe::temporaryPath("writer") + ".pdf";
  std::ofstream file(path, std::ios::binary);
  document.write(info, options, [&file](const unsigned char* data, std::size_t length) {
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
  });
  return path;
}

TEST(PdfDocument, PagesHaveExactSizesAndTheFileIsValid) {
  for (bool compress : {true, false}) {
    for (bool linearize : {false, true}) {
      PdfDocument document;
      // Sizes are millimetres turned into points at 72 per inch, so 123.45 mm × 72 / 25.4 ≈ 349.94
      // pt. The check converts back to millimetres and allows 0.01 mm either way.
      document.addPage(420 * 72 / 25.4, 297 * 72 / 25.4, squarePage(compress));
      document.addPage(123.45 * 72 / 25.4, 67.89 * 72 / 25.4, squarePage(compress));
      const std::string path = writeFile(document, DocumentInfo(), WriteOptions{compress, linearize});
      std::string report;
      EXPECT_TRUE(pdf_probe::qpdfCheckClean(path, &report)) << report;
      EXPECT_TRUE(pdf_probe::renderSilently(path));
      EXPECT_EQ(pdf_probe::info(path, "Pages"), "2");
      // The probe reports a linearized file as Optimized, and only when linearize was asked for.
      EXPECT_EQ(pdf_probe::info(path, "Optimized"), linearize ? "yes" : "no");
      double width = 0, height = 0;
      ASSERT_TRUE(pdf_probe::pageSize(path, 2, width, height));
      EXPECT_NEAR(width * 25.4 / 72, 123.45, 0.01);
      EXPECT_NEAR(height * 25.4 / 72, 67.89, 0.01);
      std::remove(path.c_str());
    }
  }
}

TEST(PdfDocument, InformationHoldsTheSixTextsAsGiven) {
  PdfDocument document;
  document.addPage(100, 100, squarePage(true));
  DocumentInfo info;
  info.title = "Plan \xC3\xA9tage \xE2\x98\x83";  // non-ASCII: UTF-16 with byte-order mark
  info.author = "Author A";
  info.subject = "Subject S";
  info.keywords = "k1, k2";
  info.creator = "Creator C";
  info.producer = "Producer P";
  const std::string path = writeFile(document, info, WriteOptions());
  EXPECT_EQ(pdf_probe::info(path, "Title"), info.title);
  EXPECT_EQ(pdf_probe::info(path, "Author"), info.author);
  EXPECT_EQ(pdf_probe::info(path, "Subject"), info.subject);
  EXPECT_EQ(pdf_probe::info(path, "Keywords"), info.keywords);
  EXPECT_EQ(pdf_probe::info(path, "Creator"), info.creator);
  EXPECT_EQ(pdf_probe::info(path, "Producer"), info.producer);
  std::remove(path.c_str());
}

// ASCII stays as it is; anything else becomes big-endian UTF-16 after FE FF. U+00E9 gives 00 E9,
// and U+1F600 needs the surrogate pair D83D DE00. The lone byte FF is not valid UTF-8, so it
// becomes the replacement character FFFD.
TEST(PdfDocument, TextStringsAreAsciiOrUtf16WithByteOrderMark) {
  EXPECT_EQ(encodeTextString("abc"), "abc");
  EXPECT_EQ(encodeTextString("\xC3\xA9"), std::string("\xFE\xFF\x00\xE9", 4));
  EXPECT_EQ(encodeTextString("\xF0\x9F\x98\x80"), std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6));
  EXPECT_EQ(encodeTextString("\xFF"), std::string("\xFE\xFF\xFF\xFD", 4));
}

}  // namespace
