/*
 * Computes the bounding box of an entity's proxy graphics by walking its chunk list. Each chunk
 * body gets its own cursor, so a body cannot be read into the next chunk. `addChunk` picks the
 * points a primitive places, and `BoxBuilder` maps them through the top of a transform stack and
 * grows the box. Push and pop chunks change that stack, so chunk order matters: a point after two
 * pushes is placed through the product of both matrices.
 */
#include "dwg_proxy_graphics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "dwg_byte_cursor.h"
#include "dxf_tokenizer.h"

namespace dwg {

namespace {

enum ChunkType : std::uint32_t {
  kExtents = 1, kCircle = 2, kCircleThreePoints = 3, kArc = 4, kArcThreePoints = 5, kPolyline = 6,
  kPolygon = 7, kMesh = 8, kShell = 9, kText = 10, kText2 = 11, kXline = 12, kRay = 13,
  kPushTransform = 29, kPushTransform2 = 30, kPopTransform = 31, kPolylineWithNormal = 32,
  kUnicodeText = 36, kUnicodeText2 = 38,
};

// Every chunk's size counts these 8 bytes, so a size below 8 cannot be a chunk.
constexpr std::size_t kChunkHeader = 8;       // size and type
constexpr std::size_t kPointBytes = 24;       // 3 RD
// Pushes past this depth are dropped, which bounds the stack's memory.
constexpr std::size_t kMaxTransformDepth = 64;

using Matrix = std::array<double, 16>;  // rows of a 4x4 transform

Matrix identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// Row-major 4x4 product; `push` puts the new transform on the right, so it acts on a point before
// the matrices already on the stack.
Matrix multiply(const Matrix& a, const Matrix& b) {
  Matrix product{};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += a[row * 4 + k] * b[k * 4 + column];
      product[row * 4 + column] = sum;
    }
  }
  return product;
}

// The 8 bytes are taken as the raw bits of an IEEE double, in the order the cursor's u64 reads
// them.
double readDouble(ByteCursor& cursor) {
  const std::uint64_t bits = cursor.u64();
  double value = 0.0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

Point3 readPoint(ByteCursor& cursor) {
  Point3 point;
  point.x = readDouble(cursor);
  point.y = readDouble(cursor);
  point.z = readDouble(cursor);
  return point;
}

class BoxBuilder {
 public:
  void add(const Point3& local) {
    const Matrix& m = m_transforms.back();
    // Only the first three rows are used, as an affine map: local (1,2,3) under a translation of
    // 10 in m[3] becomes (11,2,3).
    const Point3 point{m[0] * local.x + m[1] * local.y + m[2] * local.z + m[3],
                       m[4] * local.x + m[5] * local.y + m[6] * local.z + m[7],
                       m[8] * local.x + m[9] * local.y + m[10] * local.z + m[11]};
    // A point that realIsSane rejects is dropped whole, so one bad coordinate cannot stretch the
    // box.
    if (!dxf::realIsSane(point.x) || !dxf::realIsSane(point.y) || !dxf::realIsSane(point.z)) return;
    // The first accepted point sets both corners.
    if (m_box.empty) {
      m_box.min = m_box.max = point;
      m_box.empty = false;
      return;
    }
    m_box.min = {std::fmin(m_box.min.x, point.x), std::fmin(m_box.min.y, point.y), std::fmin(m_box.min.z, point.z)};
    m_box.max = {std::fmax(m_box.max.x, point.x), std::fmax(m_box.max.y, point.y), std::fmax(m_box.max.z, point.z)};
  }
  // A circle or arc: the cube around its centre (which holds the curve whatever its plane).
  void addRound(const Point3& centre, double radius) {
    // A non-finite radius skips the curve, and a negative one counts by its magnitude. Radius 2 at
    // the origin adds (-2,-2,-2) and (2,2,2), each through the current transform.
    if (!std::isfinite(radius)) return;
    radius = std::fabs(radius);
    add({centre.x - radius, centre.y - radius, centre.z - radius});
    add({centre.x + radius, centre.y + radius, centre.z + radius});
  }
  void push(const Matrix& transform) {
    // The stack holds composed matrices, so `back()` is always the full transform in force.
    if (m_transforms.size() < kMaxTransformDepth) m_transforms.push_back(multiply(m_transforms.back(), transform));
  }
  void pop() {
    if (m_transforms.size() > 1) m_transforms.pop_back();
  }
  const GraphicsBox& box() const { return m_box; }

 private:
  // Starts with the identity, and `pop` never removes the last entry, so `back()` always exists.
  std::vector<Matrix> m_transforms{identity()};
  GraphicsBox m_box;
};

// `count` points follow in the chunk (after a count the caller read).
void addPoints(ByteCursor& chunk, std::uint32_t count, BoxBuilder& box) {
  // The count is clamped to the points the body holds: with 50 bytes left, only 2 points are read.
  if (count > chunk.remaining() / kPointBytes) count = static_cast<std::uint32_t>(chunk.remaining() / kPointBytes);
  for (std::uint32_t i = 0; i < count; ++i) box.add(readPoint(chunk));
}

void addChunk(std::uint32_t type, ByteCursor& chunk, BoxBuilder& box) {
  switch (type) {
    case kExtents: case kXline: case kRay: addPoints(chunk, 2, box); break;
    case kCircleThreePoints: case kArcThreePoints: addPoints(chunk, 3, box); break;
    case kCircle: case kArc: {
      const Point3 centre = readPoint(chunk);
      const double radius = readDouble(chunk);
      // A centre or radius cut short by the body's end adds nothing.
      if (!chunk.failed()) box.addRound(centre, radius);
      break;
    }
    case kPolyline: case kPolygon: case kShell: case kPolylineWithNormal: addPoints(chunk, chunk.u32(), box); break;
    case kMesh: {
      const std::uint64_t rows = chunk.u32(), columns = chunk.u32();
      const std::uint64_t vertices = rows * columns;
      // Rows times columns is formed in 64 bits so it cannot wrap, then capped to 32 bits;
      // addPoints clamps it further to the body.
      addPoints(chunk, static_cast<std::uint32_t>(std::min<std::uint64_t>(vertices, UINT32_MAX)), box);
      break;
    }
    case kText: case kText2: case kUnicodeText: case kUnicodeText2: addPoints(chunk, 1, box); break;
    case kPushTransform: case kPushTransform2: {
      Matrix transform;
      for (double& value : transform) value = readDouble(chunk);
      // A matrix that could not be read in full is not pushed.
      if (!chunk.failed()) box.push(transform);
      break;
    }
    case kPopTransform: box.pop(); break;
    default: break;  // attributes of what follows (colour, layer...) and primitives without points
  }
}

}  // namespace

GraphicsBox proxyGraphicsBox(std::string_view graphics) {
  ByteCursor cursor(reinterpret_cast<const std::uint8_t*>(graphics.data()), graphics.size());
  // The total size is skipped; the chunk count and each chunk's own size drive the walk.
  cursor.u32();  // size of the whole
  const std::uint32_t chunks = cursor.u32();
  BoxBuilder box;
  for (std::uint32_t i = 0; i < chunks && !cursor.failed(); ++i) {
    const std::uint32_t size = cursor.u32();
    const std::uint32_t type = cursor.u32();
    // An unreadable chunk header, a size below the header, or a body longer than what remains ends
    // the walk, and the box built so far is kept.
    if (cursor.failed() || size < kChunkHeader || size - kChunkHeader > cursor.remaining()) break;
    const std::uint8_t* body = cursor.bytes(size - kChunkHeader);
    // The outer cursor has already moved past the declared body, whatever the chunk type reads
    // from it.
    ByteCursor chunk(body, size - kChunkHeader);
    addChunk(type, chunk, box);
  }
  return box.box();
}

}  // namespace dwg
