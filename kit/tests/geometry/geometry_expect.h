/*
 * Tolerance checks for 3D vectors and points: near3 passes when the distance is within 1e-12 and
 * otherwise prints both coordinate triples.
 */
#pragma once
// Comparisons of geometry values in tests, with readable failure messages.
#include <gtest/gtest.h>

#include "ge.h"

inline ::testing::AssertionResult near3(const char* actualText, const char*, double x, double y, double z,
                                        const OdGeVector3d& actual) {
  const OdGeVector3d expected(x, y, z);
  if ((actual - expected).length() <= 1e-12) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actualText << " is (" << actual.x << ", " << actual.y << ", "
                                       << actual.z << "), expected (" << x << ", " << y << ", " << z << ")";
}

// The parentheses keep the lambda's commas in one macro argument; the trailing 0 only fills the
// predicate's second slot.
#define EXPECT_VEC3(actual, x, y, z) \
  EXPECT_PRED_FORMAT2(([&](const char* a, const char* b, const OdGeVector3d& v, int) { return near3(a, b, x, y, z, v); }), actual, 0)
#define EXPECT_PT3(actual, x, y, z) EXPECT_VEC3((actual).asVector(), x, y, z)
