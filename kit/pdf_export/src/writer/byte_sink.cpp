/*
 * Sinks for content-stream bytes: RawSink appends them to a string, and DeflateSink feeds them
 * through one zlib stream whose output collects in m_data. A DeflateSink takes write() calls, then
 * finish() to flush and hand over the bytes, then restart() before the next stream.
 */
#include "writer/byte_sink.h"

#include <stdexcept>

namespace pdf_writer {

DeflateSink::DeflateSink(int level) {
  if (deflateInit(&m_stream, level) != Z_OK) throw std::runtime_error("deflateInit failed");
}

DeflateSink::~DeflateSink() { deflateEnd(&m_stream); }

void DeflateSink::write(const char* data, std::size_t length) {
  if (m_finished) throw std::logic_error("write after finish");
  // zlib counts in uInt; feed very large blocks in pieces.
  while (length > 0) {
    // Pieces of at most 2^30 bytes always fit zlib's uInt count.
    const std::size_t piece = length > (1u << 30) ? (1u << 30) : length;
    m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    m_stream.avail_in = static_cast<uInt>(piece);
    pump(Z_NO_FLUSH);
    data += piece;
    length -= piece;
  }
}

std::string DeflateSink::finish() {
  if (!m_finished) {
    m_stream.next_in = nullptr;
    m_stream.avail_in = 0;
    pump(Z_FINISH);
    m_finished = true;
  }
  // m_data is moved out; restart() clears whatever is left before the sink is reused.
  return std::move(m_data);
}

void DeflateSink::restart() {
  // deflateReset keeps the stream's allocated state, so a new stream skips deflateInit's set-up.
  if (deflateReset(&m_stream) != Z_OK) throw std::runtime_error("deflateReset failed");
  m_finished = false;
  m_data.clear();
}

void DeflateSink::pump(int flush) {
  // Output goes through a 64 KiB stack buffer, and each round's output is appended before the next
  // call reuses the buffer.
  unsigned char out[64 * 1024];
  for (;;) {
    m_stream.next_out = out;
    m_stream.avail_out = sizeof(out);
    const int result = deflate(&m_stream, flush);
    if (result == Z_STREAM_ERROR) throw std::runtime_error("deflate failed");
    m_data.append(reinterpret_cast<const char*>(out), sizeof(out) - m_stream.avail_out);
    // With Z_FINISH, deflate is called again until it reports Z_STREAM_END, even when a call left
    // output room.
    if (flush == Z_FINISH) {
      if (result == Z_STREAM_END) return;
      continue;
    }
    if (m_stream.avail_out != 0) return;  // all input consumed
  }
}

std::unique_ptr<ByteSink> makeSink(bool compress) {
  if (compress) return std::make_unique<DeflateSink>();
  return std::make_unique<RawSink>();
}

}  // namespace pdf_writer
