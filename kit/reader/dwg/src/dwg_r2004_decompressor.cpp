/*
 * Decodes R2004 page compression: an optional leading literal run, then opcodes that each copy
 * earlier output and may be followed by another literal run. Input is read through CompressedInput
 * and written through DecompressedOutput, whose copyBack and claim decide whether a reference or a
 * write fits. decompressWith drives a Decompressor over the buffers and reports how much it
 * produced.
 */
#include "dwg_r2004_decompressor.h"

#include "dwg_decompression_buffers.h"

namespace dwg {

namespace {

constexpr std::uint8_t kEndOfData = 0x11;

class Decompressor {
 public:
  Decompressor(const std::uint8_t* data, std::size_t size, std::uint8_t* out, std::size_t capacity)
      : m_in(data, size), m_out(out, capacity) {}

  bool run() {
    std::size_t literal = 0;
    if (!literalLength(literal) || !copyLiteral(literal)) return false;
    std::uint8_t opcode = 0;
    while (m_in.next(opcode)) {
      // 0x11 ends the stream, and input running out between instructions is also a success.
      if (opcode == kEndOfData) return true;
      if (!instruction(opcode)) return false;
    }
    return true;
  }

  std::size_t produced() const { return m_out.produced(); }

 private:
  // A run length: zero bytes add 0xFF each, the first non-zero byte ends the run.
  bool runningTotal(std::size_t start, std::size_t& total) {
    total = start;
    std::uint8_t value = 0;
    while (m_in.next(value)) {
      if (value != 0) {
        total += value;
        return true;
      }
      total += 0xFF;
    }
    return false;
  }

  // A literal length; a byte with a high nibble is the next opcode (length 0, not consumed).
  bool literalLength(std::size_t& length) {
    length = 0;
    std::uint8_t first = 0;
    if (!m_in.peek(first) || (first & 0xF0)) return true;
    m_in.next(first);
    if (first != 0) {
      // Lengths 1 to 0x0F give 4 to 18 bytes. Zero starts an extension: 00 05 gives 0x0F + 5 + 3 =
      // 23.
      length = first + 3u;
      return true;
    }
    if (!runningTotal(0x0F, length)) return false;
    length += 3;
    return true;
  }

  bool longCount(std::size_t& count) {
    std::uint8_t first = 0;
    if (!m_in.next(first)) return false;
    if (first != 0) {
      count = first;
      return true;
    }
    // Zero starts an extension from 0xFF: 00 00 02 gives 0xFF + 0xFF + 2 = 0x200.
    return runningTotal(0xFF, count);
  }

  // Offset (14 bits) and a literal count of 0-3 from two bytes.
  bool twoByteOffset(std::size_t& offset, std::size_t& literal) {
    std::uint8_t low = 0, high = 0;
    if (!m_in.next(low) || !m_in.next(high)) return false;
    // The top six bits of `low` are offset bits 0-5, and `high` gives bits 6-13. Low 0x0D and high
    // 0x01 give offset 3 + 64 = 67 and literal 1.
    offset = (low >> 2) | (static_cast<std::size_t>(high) << 6);
    literal = low & 0x03;
    return true;
  }

  bool instruction(std::uint8_t opcode) {
    std::size_t length = 0, offset = 0, literal = 0;
    // Opcodes below 0x10 are literal lengths, never instructions, so one here fails the stream.
    if (opcode < 0x10) return false;
    if (opcode < 0x20) {
      if (opcode == 0x10) {
        if (!longCount(length)) return false;
        length += 9;
      } else {
        length = (opcode & 0x0F) + 2u;
      }
      if (!twoByteOffset(offset, literal)) return false;
      // Opcodes 0x10 to 0x1F reach far back, with the offset biased by 0x3FFF; opcode 0x13 has
      // length 3 + 2 = 5.
      offset += 0x3FFF;
    } else if (opcode < 0x40) {
      if (opcode == 0x20) {
        if (!longCount(length)) return false;
        length += 0x21;
      } else {
        // Opcodes 0x21 to 0x3F give lengths 3 to 0x21 directly.
        length = opcode - 0x1Eu;
      }
      if (!twoByteOffset(offset, literal)) return false;
    } else {
      std::uint8_t second = 0;
      if (!m_in.next(second)) return false;
      // Opcodes 0x40 and up pack everything into two bytes. 0x54 then 0x02 gives length 5 - 1 = 4,
      // offset (2 << 2) | 1 = 9, and literal 0.
      length = ((opcode & 0xF0) >> 4) - 1u;
      offset = (static_cast<std::size_t>(second) << 2) | ((opcode & 0x0C) >> 2);
      literal = opcode & 0x03;
    }
    // A literal count of 0 means a length field may follow. If the next byte has a high nibble,
    // literalLength leaves it unread as the next opcode.
    if (literal == 0 && !literalLength(literal)) return false;
    // A stored offset of n refers n + 1 bytes back.
    return m_out.copyBack(offset + 1, length) && copyLiteral(literal);
  }

  bool copyLiteral(std::size_t length) {
    const std::uint8_t* source = m_in.take(length);
    // Output is claimed only once the input bytes are there, so a short input fails without
    // writing.
    std::uint8_t* target = source ? m_out.claim(length) : nullptr;
    if (!target) return false;
    std::memcpy(target, source, length);
    return true;
  }

  CompressedInput m_in;
  DecompressedOutput m_out;
};

}  // namespace

bool decompressR2004(const std::uint8_t* data, std::size_t size, std::uint8_t* out, std::size_t capacity,
                     std::size_t& produced) {
  return decompressWith<Decompressor>(data, size, out, capacity, produced);
}

}  // namespace dwg
