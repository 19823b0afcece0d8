/*
 * Locates the string stream at the end of R2007+ object data by reading backwards from endBit:
 * first the present bit, then one or two 16-bit size words, then the texts before them.
 * splitStringStream returns three copies of the stream with their bounds adjusted.
 * attachStringStream narrows the data stream and gives it the texts.
 */
#include "dwg_string_stream.h"

namespace dwg {

namespace {

constexpr std::size_t kSizeBits = 16;
constexpr unsigned kHighPart = 0x8000;

// The raw short at `bit` of `stream`, read without moving it.
unsigned rawShortAt(BitStream stream, std::size_t bit) {
  stream.seek(bit);
  return static_cast<std::uint16_t>(stream.readRawShort());
}

}  // namespace

bool splitStringStream(const BitStream& stream, std::size_t endBit, SplitStreams& split) {
  const std::size_t start = stream.position();
  if (endBit <= start || endBit > stream.end()) return false;
  split.data = stream;
  split.strings = stream;
  split.handles = stream;
  split.handles.seek(endBit);
  BitStream flag = stream;
  flag.seek(endBit - 1);
  if (!flag.readBit()) {
    split.data.setEnd(endBit - 1);
    // Without texts, the strings stream ends at its own start and reads nothing.
    split.strings.setEnd(start);
    return true;
  }
  std::size_t sizeBit = endBit - 1;
  if (sizeBit - start < kSizeBits) return false;
  sizeBit -= kSizeBits;
  std::size_t size = rawShortAt(stream, sizeBit);
  if (size & kHighPart) {
    if (sizeBit - start < kSizeBits) return false;
    sizeBit -= kSizeBits;
    // The low word keeps its 15 bits and the high word supplies bits 15 and up: low 0x8005 and
    // high 2 give 5 | 2 << 15 = 65541 bits.
    size = (size & ~kHighPart) | (static_cast<std::size_t>(rawShortAt(stream, sizeBit)) << 15);
  }
  // The texts must fit between the data's start and the size words.
  if (size > sizeBit - start) return false;
  const std::size_t textsStart = sizeBit - size;
  split.data.setEnd(textsStart);
  split.strings.seek(textsStart);
  split.strings.setEnd(sizeBit);
  return true;
}

bool attachStringStream(BitStream& data, std::size_t endBit) {
  SplitStreams split;
  if (!splitStringStream(data, endBit, split)) return false;
  data.setEnd(split.data.end());
  data.attachTextStream(std::make_shared<BitStream>(split.strings));
  return true;
}

}  // namespace dwg
