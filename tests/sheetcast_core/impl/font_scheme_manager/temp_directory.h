#pragma once
// A fresh directory under the system's temporary directory, removed with everything in it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "od_string.h"

namespace sheetcast {
namespace test {

class TempDirectory {
 public:
  TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sheetcast-fonts-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
  }
  ~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  OdString odPath() const { return OdString(m_path.string().c_str(), CP_UTF_8); }
  OdString odPath(const std::string& relative) const {
    return OdString((m_path / relative).string().c_str(), CP_UTF_8);
  }

  // Writes text to a file below the directory, creating the folders on the way.
  void Write(const std::string& relative, const std::string& text = std::string()) const {
    const std::filesystem::path file = m_path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

 private:
  std::filesystem::path m_path;
};

}  // namespace test
}  // namespace sheetcast
