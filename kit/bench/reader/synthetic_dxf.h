#pragma once
// Writes a large ASCII DXF (R2000) of lines, lightweight polylines, texts and block references,
// the kind of drawing a reader meets in practice, for the reader benchmark.
#include <cstddef>
#include <string>

namespace bench {

struct SyntheticDxfStats {
  std::size_t entities = 0;
  std::size_t bytes = 0;
};

// Writes `entityCount` model-space entities to `path`. False when the file cannot be written.
bool writeSyntheticDxf(const std::string& path, std::size_t entityCount, SyntheticDxfStats& stats);

}  // namespace bench
