/*
 * Creates a uniquely named folder from a mkdtemp pattern and fixes the two file paths inside it;
 * the destructor removes both files before the folder, since rmdir only removes an empty folder.
 */
#include "scratch_files.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace conversion_fuzz {

ScratchFiles::ScratchFiles() {
  const char* root = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  std::string pattern = std::string(root && *root ? root : "/tmp") + "/sheetcast_fuzz_XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!::mkdtemp(name.data())) {
    std::perror("conversion fuzzer: no scratch folder");
    std::abort();
  }
  m_folder = name.data();
  m_drawingPath = m_folder + "/drawing.dwg";
  m_pdfPath = m_folder + "/drawing.pdf";
}

ScratchFiles::~ScratchFiles() {
  std::remove(m_drawingPath.c_str());
  std::remove(m_pdfPath.c_str());
  ::rmdir(m_folder.c_str());
}

}  // namespace conversion_fuzz
