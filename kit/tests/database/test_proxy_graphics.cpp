// Proxy entities drawn from their proxy graphics: what each chunk type explodes into, traits and
// model transforms, and graphics that are cut short, changed or lie about their counts.
#include <cstdint>
#include <cstring>
#include <vector>

#include "database_fixture.h"
#include "db_proxy_entity.h"

namespace {

// Builds a graphics stream: a total size and a count, then the chunks.
class GraphicsBuilder {
 public:
  // Each chunk is its size (8 header bytes plus the data), its type, then the data; the count kept
  // here becomes the stream's chunk count.
  GraphicsBuilder& chunk(std::uint32_t type, const std::vector<std::uint8_t>& data) {
    put(m_body, static_cast<std::uint32_t>(8 + data.size()));
    put(m_body, type);
    m_body.insert(m_body.end(), data.begin(), data.end());
    ++m_count;
    return *this;
  }
  // Puts the total size (8 header bytes plus all chunks) and the chunk count before the chunks,
  // then copies every byte into OdBinaryData.
  OdBinaryData bytes() const {
    std::vector<std::uint8_t> all;
    put(all, static_cast<std::uint32_t>(8 + m_body.size()));
    put(all, m_count);
    all.insert(all.end(), m_body.begin(), m_body.end());
    OdBinaryData out;
    for (std::uint8_t byte : all) out.append(byte);
    return out;
  }

  // Writes the value's bytes as they lie in memory, so the stream uses the machine's byte order.
  template <class T>
  static void put(std::vector<std::uint8_t>& out, T value) {
    std::uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    out.insert(out.end(), raw, raw + sizeof(T));
  }
  static std::vector<std::uint8_t> values(std::initializer_list<double> numbers) {
    std::vector<std::uint8_t> out;
    for (double number : numbers) put(out, number);
    return out;
  }
  // The count is written apart from the coordinates, so a test can claim more points than it
  // supplies.
  static std::vector<std::uint8_t> points(std::uint32_t count, std::initializer_list<double> coordinates) {
    std::vector<std::uint8_t> out;
    put(out, count);
    for (double coordinate : coordinates) put(out, coordinate);
    return out;
  }
  static std::vector<std::uint8_t> word(std::uint32_t value) {
    std::vector<std::uint8_t> out;
    put(out, value);
    return out;
  }

 private:
  std::vector<std::uint8_t> m_body;
  std::uint32_t m_count = 0;
};

using B = GraphicsBuilder;

std::vector<std::uint8_t> translation(double x, double y) {
  // A 4 × 4 matrix in rows, with x and y in the last column.
  return B::values({1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, 0, 0, 0, 0, 1});
}

// Lines, a circle moved by a model transform, text after the transform is popped, colours.
OdBinaryData sampleGraphics() {
  // Twelve doubles, then "PX" with its terminator, padded to four bytes.
  std::vector<std::uint8_t> text = B::values({15, 30, 0, 0, 0, 1, 1, 0, 0, 5, 1, 0});
  text.insert(text.end(), {'P', 'X', 0, 0});
  // Eight chunks, so the header count is 8; the test below expects four entities from them.
  return GraphicsBuilder()
      .chunk(22, B::word(0xC3000005))
      .chunk(6, B::points(3, {10, 10, 0, 40, 10, 0, 40, 40, 0}))
      .chunk(29, translation(50, 0))
      .chunk(2, B::values({20, 25, 0, 10, 0, 0, 1}))
      .chunk(31, {})
      .chunk(22, B::word(0xC2102030))
      .chunk(23, B::word(50))
      .chunk(10, text)
      .bytes();
}

OdDbProxyEntityPtr proxyWith(const OdBinaryData& graphics) {
  OdDbProxyEntityPtr proxy = OdDbProxyEntity::createObject();
  // Colour index 3 is the proxy's own; the parts are expected to carry colours from the stream
  // instead.
  proxy->setColorIndex(3);
  proxy->setGraphicsData(graphics);
  return proxy;
}

class ProxyGraphicsTest : public DatabaseTest {};

// The circle centre (20,25) moved by the pushed (50,0) gives (70,25). The text keeps (15,30)
// because the pop comes before it. After the proxy moves by (0,100), the lowest y is the
// polyline's 10 + 100 = 110, and the largest x is the circle's 70 + 10 = 80.
TEST_F(ProxyGraphicsTest, ChunksExplodeIntoEntitiesWithTheirTraitsAndTransforms) {
  OdDbProxyEntityPtr proxy = proxyWith(sampleGraphics());
  OdRxObjectPtrArray parts;
  ASSERT_EQ(proxy->explode(parts), eOk);
  ASSERT_EQ(parts.size(), 4u);
  OdDbLinePtr first = OdDbLine::cast(parts[0].get());
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first->startPoint(), OdGePoint3d(10, 10, 0));
  EXPECT_EQ(first->colorIndex(), 5);
  OdDbCirclePtr circle = OdDbCircle::cast(parts[2].get());
  ASSERT_FALSE(circle.isNull());
  EXPECT_EQ(circle->center(), OdGePoint3d(70, 25, 0));  // moved by the pushed transform
  EXPECT_DOUBLE_EQ(circle->radius(), 10.0);
  OdDbTextPtr text = OdDbText::cast(parts[3].get());
  ASSERT_FALSE(text.isNull());
  EXPECT_EQ(text->position(), OdGePoint3d(15, 30, 0));  // the transform was popped
  EXPECT_EQ(text->textString(), OdString(L"PX"));
  EXPECT_DOUBLE_EQ(text->height(), 5.0);
  EXPECT_TRUE(text->entityColor().isByColor());
  EXPECT_EQ(text->lineWeight(), OdDb::kLnWt050);

  // The proxy's own transform places the graphics; the extents are those of the parts.
  proxy->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 100, 0)));
  OdGeExtents3d extents;
  ASSERT_EQ(proxy->getGeomExtents(extents), eOk);
  EXPECT_DOUBLE_EQ(extents.minPoint().y, 110.0);
  EXPECT_DOUBLE_EQ(extents.maxPoint().x, 80.0);
}

// With no graphics, explode reports eNotImplemented, and the extents come from the kept point.
TEST_F(ProxyGraphicsTest, WithoutGraphicsNothingIsExploded) {
  OdDbProxyEntityPtr proxy = OdDbProxyEntity::createObject();
  proxy->addKeptPoint(OdGePoint3d(1, 2, 0));
  OdRxObjectPtrArray parts;
  EXPECT_EQ(proxy->explode(parts), eNotImplemented);
  OdGeExtents3d extents;
  ASSERT_EQ(proxy->getGeomExtents(extents), eOk);
  EXPECT_EQ(extents.minPoint(), OdGePoint3d(1, 2, 0));
}

// Each stream is malformed; explode must still return eOk and give no parts. The mesh has 0x10000
// rows and 0x10000 columns, a product of 2^32 that overflows 32 bits. The shell has two vertices
// but names a third. The thousand pushes go past the nesting bound, so even the polyline after
// them is dropped.
TEST_F(ProxyGraphicsTest, CountsAndSizesThatLieEndTheDecoding) {
  struct Case {
    const char* name;
    OdBinaryData graphics;
    unsigned parts;
  };
  std::vector<std::uint8_t> meshOverflow = B::word(0x10000);
  GraphicsBuilder::put(meshOverflow, std::uint32_t(0x10000));
  std::vector<std::uint8_t> shellOutOfRange = B::points(2, {0, 0, 0, 1, 1, 0});
  GraphicsBuilder::put(shellOutOfRange, std::uint32_t(3));
  for (std::int32_t entry : {2, 0, 7}) GraphicsBuilder::put(shellOutOfRange, entry);
  GraphicsBuilder deepTransforms;
  for (int i = 0; i < 1000; ++i) deepTransforms.chunk(29, translation(1, 0));
  deepTransforms.chunk(6, B::points(2, {0, 0, 0, 1, 0, 0}));
  // Writes bytes without the builder, so the header's sizes can disagree with the bytes present: a
  // 16-byte stream holding a chunk that claims 0xFFFF bytes, or 4, less than its own 8-byte
  // header.
  auto raw = [](std::initializer_list<OdUInt8> bytes) {
    OdBinaryData out;
    for (OdUInt8 byte : bytes) out.append(byte);
    return out;
  };
  const std::vector<Case> cases = {
      {"a polyline of 2^32-1 points", GraphicsBuilder().chunk(6, B::points(0xFFFFFFFF, {0, 0, 0})).bytes(), 0},
      {"a mesh whose rows times columns pass the bytes", GraphicsBuilder().chunk(8, meshOverflow).bytes(), 0},
      {"a shell face naming a vertex it lacks", GraphicsBuilder().chunk(9, shellOutOfRange).bytes(), 0},
      {"model transforms nested past the bound", deepTransforms.bytes(), 0},
      {"a chunk longer than the graphics", raw({16, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0, 0, 6, 0, 0, 0}), 0},
      {"a chunk shorter than its header", raw({16, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 6, 0, 0, 0}), 0},
      {"a header cut short", raw({16, 0, 0}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdRxObjectPtrArray parts;
    EXPECT_EQ(proxyWith(c.graphics)->explode(parts), eOk);
    EXPECT_EQ(parts.size(), c.parts);
  }
}

// Every cut and every changed byte of the sample: decoding stops cleanly (run under the sanitizers
// this catches any read past the bytes), a cut keeps the chunks before it.
TEST_F(ProxyGraphicsTest, CutOrChangedGraphicsNeverReadPastTheirBytes) {
  const OdBinaryData whole = sampleGraphics();
  // Every prefix, from empty to one byte short, must give fewer than the whole sample's four
  // parts.
  for (unsigned length = 0; length < whole.size(); ++length) {
    OdBinaryData cut;
    for (unsigned i = 0; i < length; ++i) cut.append(whole[i]);
    OdRxObjectPtrArray parts;
    proxyWith(cut)->explode(parts);
    EXPECT_LT(parts.size(), 4u) << "cut at " << length;
  }
  // Sets each byte to 0x00, 0x7F and 0xFF in turn. The results of explode and getGeomExtents are
  // not checked; the only bound is one part per 8 bytes of the stream.
  for (unsigned at = 0; at < whole.size(); ++at) {
    for (OdUInt8 value : {OdUInt8(0x00), OdUInt8(0x7F), OdUInt8(0xFF)}) {
      OdBinaryData changed = whole;
      changed[at] = value;
      OdRxObjectPtrArray parts;
      proxyWith(changed)->explode(parts);
      OdGeExtents3d extents;
      proxyWith(changed)->getGeomExtents(extents);
      EXPECT_LE(parts.size(), whole.size() / 8) << "byte " << at;
    }
  }
}

}  // namespace
