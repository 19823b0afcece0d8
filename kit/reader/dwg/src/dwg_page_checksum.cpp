#include "dwg_page_checksum.h"

#include <zlib.h>

#include <climits>

namespace dwg {

namespace {

// Sums are reduced after at most this many bytes, before they can overflow.
constexpr std::size_t kChunk = 0x15B0;
constexpr std::uint32_t kModulus = 0xFFF1;

struct Sums {
  std::uint32_t first;
  std::uint32_t second;

  void add(std::uint8_t value) {
    first += value;
    second += first;
  }
  void addPair(const std::uint8_t* pair) {
    add(pair[0]);
    add(pair[1]);
  }
  void reduce() {
    first %= kModulus;
    second %= kModulus;
  }
  std::uint32_t value() const { return (second << 16) | (first & 0xFFFF); }
};

// The order of the last 0-7 bytes of a chunk: pairs as offsets, a lone last byte.
void addTail(Sums& sums, const std::uint8_t* data, std::size_t count) {
  if (count >= 4) {
    sums.addPair(data + 2);
    sums.addPair(data);
    if (count >= 6) sums.addPair(data + 4);
    if (count == 5) sums.add(data[4]);
    if (count == 7) sums.add(data[6]);
    return;
  }
  if (count >= 2) sums.addPair(data);
  if (count == 1) sums.add(data[0]);
  if (count == 3) sums.add(data[2]);
}

}  // namespace

// The same two sums as Adler-32 (the seed's halves start them), so zlib's fast one computes it.
std::uint32_t r2004PageChecksum(std::uint32_t seed, const std::uint8_t* data, std::size_t size) {
  if (size == 0) return seed;
  uLong value = seed;
  // zlib takes sizes as uInt: feed large blocks in pieces.
  while (size > 0) {
    const std::size_t piece = size > UINT_MAX ? UINT_MAX : size;
    value = adler32(value, data, static_cast<uInt>(piece));
    data += piece;
    size -= piece;
  }
  return static_cast<std::uint32_t>(value);
}

std::uint32_t r2007PageChecksum(std::uint64_t seed, const std::uint8_t* data, std::size_t size) {
  seed = (seed + size) * 0x343FD + 0x269EC3;
  Sums sums{static_cast<std::uint32_t>(seed & 0xFFFF), static_cast<std::uint32_t>((seed >> 16) & 0xFFFF)};
  while (size != 0) {
    const std::size_t chunk = size < kChunk ? size : kChunk;
    const std::uint8_t* group = data;
    for (std::size_t n = chunk / 8; n > 0; --n, group += 8) {
      sums.addPair(group + 6);
      sums.addPair(group + 4);
      sums.addPair(group + 2);
      sums.addPair(group);
    }
    addTail(sums, group, chunk % 8);
    sums.reduce();
    data += chunk;
    size -= chunk;
  }
  return sums.value();
}

}  // namespace dwg
