#pragma once
// The input and output of the page decompressors: each read and write checked against its
// buffer's end, so damaged data stops the decompression instead of running past it.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace dwg {

class CompressedInput {
 public:
  CompressedInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  bool atEnd() const { return m_position >= m_size; }
  bool next(std::uint8_t& value) {
    if (atEnd()) return false;
    value = m_data[m_position++];
    return true;
  }
  // The next byte without taking it (false at the end).
  bool peek(std::uint8_t& value) const {
    if (atEnd()) return false;
    value = m_data[m_position];
    return true;
  }
  // The next `count` bytes, taken; null when fewer remain.
  const std::uint8_t* take(std::size_t count) {
    if (count > m_size - m_position) return nullptr;
    m_position += count;
    return m_data + m_position - count;
  }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_position = 0;
};

class DecompressedOutput {
 public:
  DecompressedOutput(std::uint8_t* data, std::size_t capacity) : m_data(data), m_capacity(capacity) {}

  std::size_t produced() const { return m_produced; }
  // Room for the next `count` bytes, claimed; null beyond the capacity.
  std::uint8_t* claim(std::size_t count) {
    if (count > m_capacity - m_produced) return nullptr;
    m_produced += count;
    return m_data + m_produced - count;
  }
  // Copies `length` bytes from `offset` bytes back. A length beyond the offset repeats the bytes
  // just written, as a forward byte-by-byte copy would: copied `offset` bytes at a time, each
  // piece then lies wholly before its target.
  bool copyBack(std::size_t offset, std::size_t length) {
    if (offset == 0 || offset > m_produced) return false;
    std::uint8_t* target = claim(length);
    if (!target) return false;
    const std::uint8_t* source = target - offset;
    if (offset == 1) {
      std::memset(target, *source, length);
      return true;
    }
    for (std::size_t done = 0; done < length; done += offset) {
      std::memcpy(target + done, source + done, length - done < offset ? length - done : offset);
    }
    return true;
  }

 private:
  std::uint8_t* m_data;
  std::size_t m_capacity;
  std::size_t m_produced = 0;
};

// Runs a decompressor built from (data, size, out, capacity) and gives what it produced.
template <typename Decompressor>
bool decompressWith(const std::uint8_t* data, std::size_t size, std::uint8_t* out, std::size_t capacity,
                    std::size_t& produced) {
  Decompressor decompressor(data, size, out, capacity);
  const bool ok = decompressor.run();
  produced = decompressor.produced();
  return ok;
}

}  // namespace dwg
