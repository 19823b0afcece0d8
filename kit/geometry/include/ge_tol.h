#pragma once
// Tolerances of the geometry layer.
//
// Two points are equal when their distance is at most equalPoint(); a vector is of zero length
// when its length is at most equalVector(). Both defaults are 1e-10, so normalising works for
// every vector of length 1e-9 or more.

class OdGeTol {
 public:
  static constexpr double kDefaultEqualPoint = 1e-10;
  static constexpr double kDefaultEqualVector = 1e-10;

  OdGeTol() = default;
  explicit OdGeTol(double equalPoint) : m_equalPoint(equalPoint), m_equalVector(equalPoint) {}
  OdGeTol(double equalPoint, double equalVector)
      : m_equalPoint(equalPoint), m_equalVector(equalVector) {}

  double equalPoint() const { return m_equalPoint; }
  double equalVector() const { return m_equalVector; }
  void setEqualPoint(double value) { m_equalPoint = value; }
  void setEqualVector(double value) { m_equalVector = value; }

 private:
  double m_equalPoint = kDefaultEqualPoint;
  double m_equalVector = kDefaultEqualVector;
};

// Process-wide tolerances: gTol is the default argument of every comparison; gZeroTol is the
// tolerance for "is this value zero" tests. Both are 1e-10 for points and vectors.
struct OdGeContext {
  static OdGeTol gTol;
  static OdGeTol gZeroTol;
};

// |a - b| <= tolerance (inclusive).
inline bool OdEqual(double a, double b, double tolerance = 1e-10) {
  const double difference = a - b;
  return difference <= tolerance && difference >= -tolerance;
}
// |value| <= tolerance (inclusive).
inline bool OdZero(double value, double tolerance = 1e-10) { return OdEqual(value, 0.0, tolerance); }
inline bool OdNonZero(double value, double tolerance = 1e-10) { return !OdZero(value, tolerance); }
inline bool OdPositive(double value, double tolerance = 1e-10) { return value > tolerance; }
inline bool OdNegative(double value, double tolerance = 1e-10) { return value < -tolerance; }
