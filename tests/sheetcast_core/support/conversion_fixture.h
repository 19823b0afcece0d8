/*
 * Helpers shared by the conversion tests. RecordingCallback keeps one ordered string of call
 * letters, so a test can check where Release falls relative to the OnProgress calls and count the
 * releases. Its progress vector holds each OnProgress message and percent. ScratchDirectory makes
 * a unique directory with mkdtemp, builds paths inside it and deletes it recursively on
 * destruction. The free functions widen ASCII text, read a whole file, split text into lines and
 * test whether a path exists.
 */
#pragma once
// Shared pieces of the conversion tests: a callback that records every call, a scratch
// directory, and a request with the trace on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "export_params.h"

// Records every call in order: "P" for OnProgress, "R" for Release.
class RecordingCallback : public sheetcast::ProgressMeterCallback {
 public:
  struct Progress {
    std::wstring message;
    float percent;
  };

  void OnProgress(const sheetcast::ExportChar* message, float percent) override {
    calls += 'P';
    progress.push_back({message ? std::wstring(message) : std::wstring(L"<null>"), percent});
  }
  void Release() override { calls += 'R'; }

  int releaseCount() const { return static_cast<int>(std::count(calls.begin(), calls.end(), 'R')); }

  std::string calls;
  std::vector<Progress> progress;
};

class ScratchDirectory {
 public:
  ScratchDirectory() {
    char pattern[] = "/tmp/sheetcast_run_XXXXXX";
    // mkdtemp rewrites the XXXXXX in the buffer, so the path is copied from pattern. On failure
    // m_path stays empty, the destructor removes nothing, and path() yields "/name".
    m_path = ::mkdtemp(pattern) ? pattern : "";
  }
  ~ScratchDirectory() {
    if (!m_path.empty()) std::system(("rm -rf '" + m_path + "'").c_str());
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  std::string path(const std::string& name) const { return m_path + "/" + name; }
  std::wstring widePath(const std::string& name) const {
    const std::string narrow = path(name);
    // Widens byte by byte, which is correct only for ASCII paths; wide below works the same way.
    return std::wstring(narrow.begin(), narrow.end());
  }
  const std::string& root() const { return m_path; }

 private:
  std::string m_path;
};

inline std::wstring wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

inline bool fileExists(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links and succeeds for any kind of entry, so a directory counts as
  // existing too.
  return ::stat(path.c_str(), &info) == 0;
}
