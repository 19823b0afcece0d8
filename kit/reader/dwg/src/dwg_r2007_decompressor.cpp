#include "dwg_r2007_decompressor.h"

#include <array>
#include <cstring>

#include "dwg_decompression_buffers.h"

namespace dwg {

namespace {

// Literal runs are stored in blocks of 32 bytes and a shorter last block. A block of n bytes
// is written as a sequence of sub-blocks (size, offset in the source block); a sub-block of
// more than one byte is itself written by its own rule.
struct Piece {
  std::uint8_t size;
  std::uint8_t offset;
};
constexpr std::size_t kBlock = 32;
constexpr Piece kPieces[kBlock + 1][5] = {
    {},
    {{1, 0}},
    {{1, 1}, {1, 0}},
    {{1, 2}, {1, 1}, {1, 0}},
    {{1, 0}, {1, 1}, {1, 2}, {1, 3}},
    {{1, 4}, {4, 0}},
    {{1, 5}, {4, 1}, {1, 0}},
    {{2, 5}, {4, 1}, {1, 0}},
    {{4, 0}, {4, 4}},
    {{1, 8}, {8, 0}},
    {{1, 9}, {8, 1}, {1, 0}},
    {{2, 9}, {8, 1}, {1, 0}},
    {{4, 8}, {8, 0}},
    {{1, 12}, {4, 8}, {8, 0}},
    {{1, 13}, {4, 9}, {8, 1}, {1, 0}},
    {{2, 13}, {4, 9}, {8, 1}, {1, 0}},
    {{8, 8}, {8, 0}},
    {{8, 9}, {1, 8}, {8, 0}},
    {{1, 17}, {16, 1}, {1, 0}},
    {{3, 16}, {16, 0}},
    {{4, 16}, {16, 0}},
    {{1, 20}, {4, 16}, {16, 0}},
    {{2, 20}, {4, 16}, {16, 0}},
    {{3, 20}, {4, 16}, {16, 0}},
    {{8, 16}, {16, 0}},
    {{8, 17}, {1, 16}, {16, 0}},
    {{1, 25}, {8, 17}, {1, 16}, {16, 0}},
    {{2, 25}, {8, 17}, {1, 16}, {16, 0}},
    {{4, 24}, {8, 16}, {16, 0}},
    {{1, 28}, {4, 24}, {8, 16}, {16, 0}},
    {{2, 28}, {4, 24}, {8, 16}, {16, 0}},
    {{1, 30}, {4, 26}, {8, 18}, {16, 2}, {2, 0}},
    {{16, 16}, {16, 0}},
};

// For each block size, the source index of every output byte.
using Orders = std::array<std::array<std::uint8_t, kBlock>, kBlock + 1>;

void appendOrder(std::size_t size, std::size_t base, std::uint8_t*& out) {
  for (const Piece& piece : kPieces[size]) {
    if (piece.size == 0) break;
    if (piece.size == 1) {
      *out++ = static_cast<std::uint8_t>(base + piece.offset);
    } else {
      appendOrder(piece.size, base + piece.offset, out);
    }
  }
}

Orders makeOrders() {
  Orders orders{};
  for (std::size_t size = 1; size <= kBlock; ++size) {
    std::uint8_t* out = orders[size].data();
    appendOrder(size, 0, out);
  }
  return orders;
}

const Orders& literalOrders() {
  static const Orders orders = makeOrders();
  return orders;
}

class Decompressor {
 public:
  Decompressor(const std::uint8_t* data, std::size_t size, std::uint8_t* out, std::size_t capacity)
      : m_in(data, size), m_out(out, capacity) {}

  bool run() {
    std::size_t literal = 0;
    // A first opcode 0x2_ carries the first run's length in its fourth byte.
    std::uint8_t first = 0;
    if (m_in.peek(first) && (first >> 4) == 2) {
      const std::uint8_t* start = m_in.take(4);
      if (!start) return false;
      literal = start[3] & 0x07;
    }
    while (!m_in.atEnd()) {
      if (literal == 0 && !literalLength(literal)) return false;
      if (!copyLiteral(literal)) return false;
      if (m_in.atEnd()) break;
      if (!references(literal)) return false;
    }
    return true;
  }

  std::size_t produced() const { return m_out.produced(); }

 private:

  bool literalLength(std::size_t& length) {
    std::uint8_t opcode = 0;
    if (!m_in.next(opcode) || (opcode >> 4) != 0) return false;
    length = opcode + 8u;
    if (length != 0x17) return true;
    std::uint8_t extra = 0;
    if (!m_in.next(extra)) return false;
    length += extra;
    if (extra != 0xFF) return true;
    std::uint8_t low = 0, high = 0;
    do {
      if (!m_in.next(low) || !m_in.next(high)) return false;
      length += low | (high << 8);
    } while (low == 0xFF && high == 0xFF);
    return true;
  }

  bool copyLiteral(std::size_t length) {
    const std::uint8_t* source = m_in.take(length);
    std::uint8_t* target = source ? m_out.claim(length) : nullptr;
    if (!target) return false;
    // A whole block is its four 8-byte groups, last first (orders[32]): moved as words.
    for (; length >= kBlock; source += kBlock, target += kBlock, length -= kBlock) {
      for (std::size_t group = 0; group < kBlock; group += 8) std::memcpy(target + group, source + kBlock - 8 - group, 8);
    }
    const Orders& orders = literalOrders();
    while (length > 0) {
      const std::size_t block = length < kBlock ? length : kBlock;
      const auto& order = orders[block];
      for (std::size_t i = 0; i < block; ++i) target[i] = source[order[i]];
      source += block;
      target += block;
      length -= block;
    }
    return true;
  }

  // One back reference from `opcode` and the bytes after it: its offset and length, and the
  // opcode that follows (its low three bits are the length of the literal run after the copy).
  bool instruction(std::uint8_t& opcode, std::size_t& offset, std::size_t& length) {
    std::uint8_t low = 0;
    switch (opcode >> 4) {
      case 0:
        length = (opcode & 0x0Fu) + 0x13u;
        if (!m_in.next(low) || !m_in.next(opcode)) return false;
        length += (opcode >> 3) & 0x10u;
        offset = ((opcode & 0x78u) << 5) + 1u + low;
        return true;
      case 1:
        length = (opcode & 0x0Fu) + 3u;
        if (!m_in.next(low) || !m_in.next(opcode)) return false;
        offset = ((opcode & 0xF8u) << 5) + 1u + low;
        return true;
      case 2:
        return longInstruction(opcode, offset, length);
      default:
        length = opcode >> 4;
        offset = opcode & 0x0Fu;
        if (!m_in.next(opcode)) return false;
        offset += ((opcode & 0xF8u) << 1) + 1u;
        return true;
    }
  }

  // Opcodes 0x2_: a 16-bit offset, and a length of one or two more bytes.
  bool longInstruction(std::uint8_t& opcode, std::size_t& offset, std::size_t& length) {
    std::uint8_t low = 0, high = 0;
    if (!m_in.next(low) || !m_in.next(high)) return false;
    offset = low | (static_cast<std::size_t>(high) << 8);
    length = opcode & 0x07u;
    if ((opcode & 0x08) == 0) {
      if (!m_in.next(opcode)) return false;
      length += opcode & 0xF8u;
      return true;
    }
    std::uint8_t middle = 0;
    if (!m_in.next(middle) || !m_in.next(opcode)) return false;
    offset += 1;
    length += (static_cast<std::size_t>(middle) << 3) + ((opcode & 0xF8u) << 8) + 0x100u;
    return true;
  }

  // Back references until the next literal run; `literal` receives its length (0: the run's
  // length opcode follows).
  bool references(std::size_t& literal) {
    std::uint8_t opcode = 0;
    if (!m_in.next(opcode)) return false;
    for (;;) {
      std::size_t offset = 0, length = 0;
      if (!instruction(opcode, offset, length) || !m_out.copyBack(offset, length)) return false;
      literal = opcode & 0x07u;
      if (literal != 0 || !m_in.peek(opcode)) return true;
      if ((opcode >> 4) == 0) return true;
      m_in.next(opcode);
      if ((opcode >> 4) == 0x0F) opcode &= 0x0F;
    }
  }

  CompressedInput m_in;
  DecompressedOutput m_out;
};

}  // namespace

bool decompressR2007(const std::uint8_t* data, std::size_t size, std::uint8_t* out, std::size_t capacity,
                     std::size_t& produced) {
  return decompressWith<Decompressor>(data, size, out, capacity, produced);
}

}  // namespace dwg
