// The box of an entity's proxy graphics: primitives through pushed transforms, and a damaged
// chunk ends the walk without reading past the bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "dwg_proxy_graphics.h"

namespace {

// Builds graphics bytes: a header (size, chunk count) and chunks (size, type, body).
class Graphics {
 public:
  // A chunk's size counts its own 8-byte size and type words plus the body, so an empty chunk has
  // size 8.
  Graphics& chunk(std::uint32_t type, const std::string& body) {
    word(m_chunks, static_cast<std::uint32_t>(8 + body.size()));
    word(m_chunks, type);
    m_chunks += body;
    ++m_count;
    return *this;
  }
  // The header's size counts its own 8 bytes plus all chunks. The count is the number of chunk()
  // calls made.
  std::string bytes() const {
    std::string all;
    word(all, static_cast<std::uint32_t>(8 + m_chunks.size()));
    word(all, m_count);
    return all + m_chunks;
  }

  // Little-endian: the low byte is written first.
  static void word(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
  static std::string count(std::uint32_t value) {
    std::string out;
    word(out, value);
    return out;
  }
  static std::string reals(std::initializer_list<double> values) {
    std::string out;
    for (double value : values) {
      char raw[8];
      // Each double is appended as its raw 8 memory bytes.
      std::memcpy(raw, &value, 8);
      out.append(raw, 8);
    }
    return out;
  }

 private:
  std::string m_chunks;
  std::uint32_t m_count = 0;
};

void expectBox(const dwg::GraphicsBox& box, double x0, double y0, double x1, double y1) {
  ASSERT_FALSE(box.empty);
  EXPECT_DOUBLE_EQ(box.min.x, x0);
  EXPECT_DOUBLE_EQ(box.min.y, y0);
  EXPECT_DOUBLE_EQ(box.max.x, x1);
  EXPECT_DOUBLE_EQ(box.max.y, y1);
}

constexpr std::uint32_t kCircle = 2, kPolyline = 6, kTrueColor = 22, kPushTransform = 29, kPopTransform = 31;

TEST(DwgProxyGraphics, PrimitivesGiveTheirBox) {
  const std::string graphics = Graphics()
                                   .chunk(kTrueColor, Graphics::count(0x00FF0000))
                                   .chunk(kPolyline, Graphics::count(2) + Graphics::reals({1, 2, 0, 5, -3, 0}))
                                   .chunk(kCircle, Graphics::reals({10, 10, 0, 2, 0, 0, 1}))
                                   .bytes();
  // The polyline gives x 1 to 5 and y -3 to 2; the circle at (10,10) with radius 2 spans 8 to 12.
  // The color chunk adds no points.
  expectBox(dwg::proxyGraphicsBox(graphics), 1, -3, 12, 12);
}

TEST(DwgProxyGraphics, PushedTransformsMovePointsUntilPopped) {
  // Moves by (100, 50) and doubles.
  const std::string move = Graphics::reals({2, 0, 0, 100, 0, 2, 0, 50, 0, 0, 2, 0, 0, 0, 0, 1});
  const std::string graphics = Graphics()
                                   .chunk(kPushTransform, move)
                                   .chunk(kPolyline, Graphics::count(1) + Graphics::reals({1, 1, 0}))
                                   .chunk(kPopTransform, "")
                                   .chunk(kPolyline, Graphics::count(1) + Graphics::reals({0, 0, 0}))
                                   .bytes();
  // (1,1) doubled and moved gives (102,52). After the pop, (0,0) stays where it is, so the box
  // runs from 0,0 to 102,52.
  expectBox(dwg::proxyGraphicsBox(graphics), 0, 0, 102, 52);
}

TEST(DwgProxyGraphics, DamagedGraphicsKeepWhatCameBefore) {
  const std::string good = Graphics().chunk(kPolyline, Graphics::count(1) + Graphics::reals({3, 4, 0})).bytes();
  // A point count far beyond the chunk, a chunk size past the end, one too small, cut-off bytes,
  // a non-finite point: each is read as far as it holds.
  std::string countTooLarge = Graphics()
                                  .chunk(kPolyline, Graphics::count(1) + Graphics::reals({3, 4, 0}))
                                  .chunk(kPolyline, Graphics::count(0x7FFFFFFF) + Graphics::reals({5, 6, 0}))
                                  .bytes();
  // Only one point fits in the second chunk despite its count, and it is still read: (5,6) widens
  // the box.
  expectBox(dwg::proxyGraphicsBox(countTooLarge), 3, 4, 5, 6);
  std::string sizePastEnd = good + Graphics::count(0xFFFFFFF0) + Graphics::count(kPolyline);
  // Byte 4 is the low byte of the header's chunk count. The header's size still covers only the
  // first chunk.
  sizePastEnd[4] = 2;  // two chunks
  expectBox(dwg::proxyGraphicsBox(sizePastEnd), 3, 4, 3, 4);
  std::string sizeTooSmall = good + Graphics::count(4) + Graphics::count(kPolyline);
  sizeTooSmall[4] = 2;
  expectBox(dwg::proxyGraphicsBox(sizeTooSmall), 3, 4, 3, 4);
  // Every shorter prefix, down to zero bytes, must give an empty box.
  for (std::size_t length = 0; length < good.size(); ++length) {
    EXPECT_TRUE(dwg::proxyGraphicsBox(good.substr(0, length)).empty) << length;
  }
  const std::string notFinite =
      Graphics().chunk(kPolyline, Graphics::count(1) + Graphics::reals({1.0 / 0.0, 4, 0})).bytes();
  EXPECT_TRUE(dwg::proxyGraphicsBox(notFinite).empty);
}

}  // namespace
