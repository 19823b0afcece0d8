#include "dwg_reed_solomon.h"

namespace dwg {

std::vector<std::uint8_t> reedSolomonData(const std::uint8_t* encoded, std::size_t codewords, std::size_t dataSize,
                                          bool interleaved) {
  if (!interleaved) return std::vector<std::uint8_t>(encoded, encoded + codewords * dataSize);
  std::vector<std::uint8_t> data(codewords * dataSize);
  std::uint8_t* out = data.data();
  for (std::size_t codeword = 0; codeword < codewords; ++codeword) {
    const std::uint8_t* in = encoded + codeword;
    for (std::size_t i = 0; i < dataSize; ++i, in += codewords) *out++ = *in;
  }
  return data;
}

}  // namespace dwg
