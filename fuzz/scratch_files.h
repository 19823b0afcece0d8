#pragma once
// A private folder for the files of one fuzzing process: the drawing each input is written to
// and the PDF each conversion writes. The folder and its files go when the process ends.
#include <string>

namespace conversion_fuzz {

class ScratchFiles {
 public:
  // Makes the folder under $TMPDIR (else /tmp); aborts the process when it cannot.
  ScratchFiles();
  ~ScratchFiles();
  ScratchFiles(const ScratchFiles&) = delete;
  ScratchFiles& operator=(const ScratchFiles&) = delete;

  const std::string& drawingPath() const { return m_drawingPath; }
  const std::string& pdfPath() const { return m_pdfPath; }

 private:
  std::string m_folder;
  std::string m_drawingPath;
  std::string m_pdfPath;
};

}  // namespace conversion_fuzz
