/*
 * Stores a spline's NURBS data (degree, flags, control points, knots and optional weights) and its
 * fit data, checks the NURBS data for consistency, and samples points along the curve with de
 * Boor's algorithm. samplePoints calls evaluate only after hasValidNurbsData passes, because the
 * knot and point indexes evaluate uses are in range only then. Otherwise the fit points stand in,
 * or the control points when there are no fit points. transformBy moves the control points, fit
 * points, tangents and normal together, so both representations stay aligned.
 */
#include <cmath>
#include <vector>

#include "db_curves.h"
#include "db_geometry_utils.h"

ODDB_DEFINE_MEMBERS(OdDbSpline, OdDbCurve)

void OdDbSpline::setNurbsData(int degree, bool rational, bool closed, bool periodic,
                              const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& knots,
                              const OdGeDoubleArray& weights, double, double) {
  m_degree = degree;
  m_rational = rational;
  m_closed = closed;
  m_periodic = periodic;
  m_controlPoints = controlPoints;
  m_knots = knots;
  m_weights = weights;
}

void OdDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                              OdGePoint3dArray& controlPoints, OdGeDoubleArray& knots,
                              OdGeDoubleArray& weights) const {
  degree = m_degree;
  rational = m_rational;
  closed = m_closed;
  periodic = m_periodic;
  controlPoints = m_controlPoints;
  knots = m_knots;
  weights = m_weights;
}

void OdDbSpline::setFitData(const OdGePoint3dArray& fitPoints, int degree, double fitTolerance,
                            const OdGeVector3d& startTangent, const OdGeVector3d& endTangent) {
  m_fitPoints = fitPoints;
  m_degree = degree;
  m_fitTolerance = fitTolerance;
  m_startTangent = startTangent;
  m_endTangent = endTangent;
}

double OdDbSpline::weightAt(int index) const {
  // Empty weights mean every weight counts as 1, but an index outside the control points throws
  // OdError_InvalidIndex.
  if (m_weights.isEmpty()) {
    if (index < 0 || index >= numControlPoints()) throw OdError_InvalidIndex();
    return 1.0;
  }
  return m_weights[static_cast<unsigned>(index)];
}

bool OdDbSpline::hasValidNurbsData() const {
  const unsigned count = m_controlPoints.size();
  // The degree must be from 1 to 64, with at least degree + 1 control points; a cubic, for
  // example, needs 4.
  if (m_degree < 1 || m_degree > 64 || count < static_cast<unsigned>(m_degree) + 1) return false;
  // There must be exactly control points + degree + 1 knots, e.g. 4 control points of degree 3
  // need 8 knots.
  if (m_knots.size() != count + static_cast<unsigned>(m_degree) + 1) return false;
  if (!m_weights.isEmpty() && m_weights.size() != count) return false;
  for (unsigned i = 0; i < m_knots.size(); ++i) {
    if (!std::isfinite(m_knots[i])) return false;
    // Knots must be finite and non-decreasing. Repeated knots are allowed, and they produce empty
    // spans that samplePoints skips.
    if (i > 0 && m_knots[i] < m_knots[i - 1]) return false;
  }
  for (double weight : m_weights) {
    // Writing !(weight > 0.0) also rejects NaN; zero and negative weights fail as well.
    if (!(weight > 0.0) || !std::isfinite(weight)) return false;
  }
  return true;
}

namespace {
// A control point multiplied by its weight, with the weight kept in w. This lets rational curves
// be blended linearly and divided by w once at the end.
struct Homogeneous {
  double x, y, z, w;
};

// de Boor's algorithm on span k (knots[k] <= t < knots[k + 1]).
OdGePoint3d evaluate(const OdGePoint3dArray& points, const OdGeDoubleArray& knots, const OdGeDoubleArray& weights,
                     int degree, unsigned span, double t, std::vector<Homogeneous>& work) {
  // Loads the degree + 1 control points that affect this span, at indexes span - degree through
  // span; e.g. degree 3 and span 5 use points 2 to 5.
  work.resize(static_cast<size_t>(degree) + 1);
  for (int j = 0; j <= degree; ++j) {
    const unsigned index = span - static_cast<unsigned>(degree) + static_cast<unsigned>(j);
    const double w = weights.isEmpty() ? 1.0 : weights[index];
    const OdGePoint3d& p = points[index];
    work[static_cast<size_t>(j)] = Homogeneous{p.x * w, p.y * w, p.z * w, w};
  }
  for (int r = 1; r <= degree; ++r) {
    for (int j = degree; j >= r; --j) {
      const double left = knots[span - static_cast<unsigned>(degree) + static_cast<unsigned>(j)];
      const double right = knots[span + 1 + static_cast<unsigned>(j) - static_cast<unsigned>(r)];
      // A zero-length knot interval gives alpha 0, which keeps the previous point instead of
      // dividing by zero.
      const double alpha = right > left ? (t - left) / (right - left) : 0.0;
      Homogeneous& d = work[static_cast<size_t>(j)];
      const Homogeneous& previous = work[static_cast<size_t>(j) - 1];
      d = Homogeneous{(1 - alpha) * previous.x + alpha * d.x, (1 - alpha) * previous.y + alpha * d.y,
                      (1 - alpha) * previous.z + alpha * d.z, (1 - alpha) * previous.w + alpha * d.w};
    }
  }
  const Homogeneous& result = work[static_cast<size_t>(degree)];
  // A blended weight of exactly zero is treated as 1 instead of being divided by.
  const double w = result.w != 0.0 ? result.w : 1.0;
  return OdGePoint3d(result.x / w, result.y / w, result.z / w);
}
}  // namespace

OdGePoint3dArray OdDbSpline::samplePoints(int perSpan) const {
  if (!hasValidNurbsData()) return m_fitPoints.isEmpty() ? m_controlPoints : m_fitPoints;
  // Long splines get fewer samples per span, so one curve never yields more than about 64k points.
  const unsigned spans = m_controlPoints.size() - static_cast<unsigned>(m_degree);
  // Each span gets at most 65536 / spans samples, e.g. 100 spans allow 655 each. Valid data always
  // has at least one span, because it holds at least degree + 1 control points.
  const int budget = static_cast<int>(65536u / (spans > 0 ? spans : 1u));
  if (perSpan > budget) perSpan = budget;
  if (perSpan < 1) perSpan = 1;
  OdGePoint3dArray result;
  std::vector<Homogeneous> work;
  const unsigned first = static_cast<unsigned>(m_degree);
  const unsigned last = m_controlPoints.size();  // spans first .. last - 1
  // The curve's domain runs from knots[degree] to knots[count], so the spans are indexes degree
  // through count - 1, and knots[span + 1] stays within the array.
  for (unsigned span = first; span < last; ++span) {
    const double a = m_knots[span];
    const double b = m_knots[span + 1];
    if (!(b > a)) continue;
    // Samples a, a + (b - a) / perSpan and so on, stopping before b, so neighbouring spans do not
    // both emit their shared knot.
    for (int step = 0; step < perSpan; ++step) {
      result.append(evaluate(m_controlPoints, m_knots, m_weights, m_degree, span, a + (b - a) * step / perSpan, work));
    }
    // Adds the endpoint b when this is the last span or the next span is empty. E.g. knots
    // 0,0,0,0,1,1,1,1 with 4 control points give only span 3, and that span ends with the point at
    // t = 1.
    if (span + 1 == last || !(m_knots[span + 2] > b)) {
      // The end of the last non-empty span: evaluate just inside it.
      result.append(evaluate(m_controlPoints, m_knots, m_weights, m_degree, span, b, work));
    }
  }
  // If every span was empty (all domain knots equal), the control points are returned instead.
  return result.isEmpty() ? m_controlPoints : result;
}

OdResult OdDbSpline::transformBy(const OdGeMatrix3d& transform) {
  for (OdGePoint3d& point : m_controlPoints) point.transformBy(transform);
  for (OdGePoint3d& point : m_fitPoints) point.transformBy(transform);
  m_startTangent.transformBy(transform);
  m_endTangent.transformBy(transform);
  // Unlike the tangents, the normal is recomputed through oddb::transformedNormal instead of being
  // transformed directly.
  m_normal = oddb::transformedNormal(transform, m_normal);
  return eOk;
}

bool OdDbSpline::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext&) const {
  // Extents come from the sampled curve, or from the fallback points, and are false only when
  // there are no points at all.
  const OdGePoint3dArray points = samplePoints();
  for (const OdGePoint3d& point : points) box.addPoint(transform * point);
  return !points.isEmpty();
}
