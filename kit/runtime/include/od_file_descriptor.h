#pragma once
// Owns one open file descriptor: closes it when it goes out of scope, unless it was handed over
// with release(). A negative descriptor (a failed open) is never closed.
#include <unistd.h>

class OdFileDescriptor {
 public:
  explicit OdFileDescriptor(int descriptor) noexcept : m_descriptor(descriptor) {}
  ~OdFileDescriptor() {
    if (m_descriptor >= 0) ::close(m_descriptor);
  }
  OdFileDescriptor(const OdFileDescriptor&) = delete;
  OdFileDescriptor& operator=(const OdFileDescriptor&) = delete;

  int get() const noexcept { return m_descriptor; }

  // The descriptor, now the caller's to close.
  int release() noexcept {
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    return descriptor;
  }

 private:
  int m_descriptor;
};
