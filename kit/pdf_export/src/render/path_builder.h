#pragma once
// Builds page paths from world geometry through a world-to-page transform. Circular and
// elliptical arcs become cubic Bezier curves of at most a quarter turn each (affine transforms
// keep Bezier curves exact, so a circle seen obliquely stays a true ellipse).
#include "ge_matrix3d.h"
#include "ge_point2d.h"
#include "ge_point3d.h"
#include "ge_vector3d.h"
#include "render/page_canvas.h"

namespace pdf_export {

// Vertex i of a polyline (any kind with getPointAt) in world coordinates.
template <class Polyline>
OdGePoint3d polylineVertex(const Polyline& polyline, unsigned i) {
  OdGePoint3d point;
  polyline.getPointAt(i, point);
  return point;
}

class PathBuilder {
 public:
  PathBuilder(const OdGeMatrix3d& worldToPage, PagePath& path) : m_toPage(worldToPage), m_path(path) {}

  PagePoint toPage(const OdGePoint3d& p) const;
  void moveTo(const OdGePoint3d& p) { m_path.moveTo(toPage(p)); }
  void lineTo(const OdGePoint3d& p) { m_path.lineTo(toPage(p)); }
  void close() { m_path.close(); }
  void curveTo(const OdGePoint3d& c1, const OdGePoint3d& c2, const OdGePoint3d& end) {
    m_path.curveTo(toPage(c1), toPage(c2), toPage(end));
  }

  // center + cos(t) u + sin(t) v for t from start to end (end > start; at most a full turn is
  // drawn). With moveFirst the arc starts a new subpath, else it continues the current one.
  void arc(const OdGePoint3d& center, const OdGeVector3d& u, const OdGeVector3d& v, double start,
           double end, bool moveFirst);
  // A polyline segment from `from` to `to` with bulge (tan of a quarter of the included angle,
  // counter-clockwise about normal positive) in the plane of normal; bulge 0 is a line.
  void bulgeTo(const OdGePoint3d& from, const OdGePoint3d& to, double bulge, const OdGeVector3d& normal);

  // A polyline of `count` vertices: vertexAt(i) gives vertex i in world coordinates, bulgeAt(i)
  // the bulge from vertex i to the next. Closed, it returns to the first vertex along the last
  // bulge; a lone vertex becomes a dot so a viewer still shows it.
  template <class VertexAt, class BulgeAt>
  void bulgedPolyline(unsigned count, VertexAt vertexAt, BulgeAt bulgeAt, bool closed,
                      const OdGeVector3d& normal) {
    if (count == 0) return;
    const OdGePoint3d first = vertexAt(0u);
    moveTo(first);
    if (count == 1) {
      lineTo(first);
      return;
    }
    OdGePoint3d previous = first;
    for (unsigned i = 1; i < count; ++i) {
      const OdGePoint3d point = vertexAt(i);
      bulgeTo(previous, point, bulgeAt(i - 1), normal);
      previous = point;
    }
    if (!closed) return;
    bulgeTo(previous, first, bulgeAt(count - 1), normal);
    close();
  }

 private:
  OdGeMatrix3d m_toPage;
  PagePath& m_path;
};

}  // namespace pdf_export
