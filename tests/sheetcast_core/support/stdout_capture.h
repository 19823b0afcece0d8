#pragma once
// Captures what the process writes to standard output (file descriptor 1) into a string, so
// tests see the exact bytes, whatever stdio layer wrote them.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

class StdoutCapture {
 public:
  StdoutCapture() {
    std::fflush(stdout);
    char pattern[] = "/tmp/sheetcast_stdout_XXXXXX";
    m_fileDescriptor = ::mkstemp(pattern);
    m_path = pattern;
    m_savedStdout = ::dup(1);
    ::dup2(m_fileDescriptor, 1);
  }
  ~StdoutCapture() {
    restore();
    ::unlink(m_path.c_str());
  }
  StdoutCapture(const StdoutCapture&) = delete;
  StdoutCapture& operator=(const StdoutCapture&) = delete;

  // Ends the capture (once) and returns everything written since it began.
  std::string text() {
    restore();
    std::ifstream in(m_path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

 private:
  void restore() {
    if (m_savedStdout < 0) return;
    std::fflush(stdout);
    ::dup2(m_savedStdout, 1);
    ::close(m_savedStdout);
    ::close(m_fileDescriptor);
    m_savedStdout = -1;
  }

  std::string m_path;
  int m_fileDescriptor = -1;
  int m_savedStdout = -1;
};
