#pragma once
// Destinations of a content stream's bytes: kept as they are, or Flate-compressed on the fly so
// a page of millions of paths never sits in memory uncompressed.
#include <cstddef>
#include <memory>
#include <string>

#include <zlib.h>

namespace pdf_writer {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(const char* data, std::size_t length) = 0;
  // Ends the data; returns the bytes to store in the stream (compressed or not).
  virtual std::string finish() = 0;
  // True when finish() yields Flate-compressed data.
  virtual bool compressed() const = 0;
  // Starts a new stream after finish(), keeping what set-up can be kept (one sink serves the
  // pages of a document in turn).
  virtual void restart() = 0;
};

class RawSink : public ByteSink {
 public:
  void write(const char* data, std::size_t length) override { m_data.append(data, length); }
  std::string finish() override { return std::move(m_data); }
  bool compressed() const override { return false; }
  void restart() override { m_data.clear(); }

 private:
  std::string m_data;
};

// zlib deflate with a zlib header (the /FlateDecode format). Raises std::runtime_error when zlib
// reports an error.
class DeflateSink : public ByteSink {
 public:
  // Level 2: zlib's fast matcher; the lazy matcher of levels 4+ costs 70 % more time for 8 % less.
  explicit DeflateSink(int level = 2);
  ~DeflateSink() override;
  DeflateSink(const DeflateSink&) = delete;
  DeflateSink& operator=(const DeflateSink&) = delete;

  void write(const char* data, std::size_t length) override;
  std::string finish() override;
  bool compressed() const override { return true; }
  // Resets the compressor, keeping its buffers (their set-up is most of a short page's cost).
  void restart() override;

 private:
  void pump(int flush);

  z_stream m_stream{};
  bool m_finished = false;
  std::string m_data;
};

std::unique_ptr<ByteSink> makeSink(bool compress);

}  // namespace pdf_writer
