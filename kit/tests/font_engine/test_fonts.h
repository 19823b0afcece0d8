#pragma once
// Faces the tests rely on, from Debian's fonts-dejavu-core and fonts-liberation.
#include <string>

#include <gtest/gtest.h>

#include "ft_font_engine.h"

namespace font_test {

inline const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const std::string kLiberationSans = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// DejaVu Sans in font units (2048 per em): cap height, and the advance of 'H'.
constexpr double kDejaVuCapHeight = 1493.0;
constexpr double kDejaVuAdvanceH = 1540.0 / kDejaVuCapHeight;
constexpr double kDejaVuDescender = -426.0 / kDejaVuCapHeight;  // bottom of 'p'

inline bool haveFont(const std::string& path) { return TD_FONT::FontFace::load(path) != nullptr; }

}  // namespace font_test

#define REQUIRE_FONT(path)                                                       \
  do {                                                                           \
    if (!font_test::haveFont(path)) GTEST_SKIP() << path << " is not installed"; \
  } while (0)
