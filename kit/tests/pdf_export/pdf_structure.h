#pragma once
// A written PDF opened with libqpdf, for tests that look at its objects (optional content,
// annotations, shadings) rather than at its pictures.
#include <memory>
#include <string>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

namespace pdf_test {

class PdfStructure {
 public:
  // Opens path; opened() is false when qpdf cannot read it.
  explicit PdfStructure(const std::string& path);
  bool opened() const { return m_opened; }

  QPDFObjectHandle root() { return m_pdf.getRoot(); }
  std::vector<QPDFObjectHandle> pages() { return m_pdf.getAllPages(); }
  // The decoded content of page index (0-based); empty when there is no such page.
  std::string pageContent(std::size_t index);
  // The text of a string object as UTF-8.
  static std::string text(QPDFObjectHandle string) { return string.getUTF8Value(); }

 private:
  QPDF m_pdf;
  bool m_opened = false;
};

}  // namespace pdf_test
