/*
 * Makes a uniquely named directory under the system temporary directory and removes it, with all
 * its contents, on destruction; copying is disabled, so only one object removes it.
 */
#pragma once
// A scratch directory for one test, removed with everything in it.
#include <filesystem>
#include <string>

#include <unistd.h>

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kit-runtime-XXXXXX").string();
    // mkdtemp fills in the X's in place; on failure the path stays empty and nothing is removed.
    if (::mkdtemp(&pattern[0])) m_path = pattern;
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};
