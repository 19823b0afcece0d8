/*
 * Opens a PDF with libqpdf and catches any exception so that opened() reports failure. pageContent
 * decodes a page's /Contents only when it is a single stream and returns empty text otherwise.
 */
#include "pdf_structure.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFExc.hh>

namespace pdf_test {

PdfStructure::PdfStructure(const std::string& path) {
  try {
    m_pdf.processFile(path.c_str());
    m_opened = true;
  } catch (const std::exception&) {
    m_opened = false;
  }
}

std::string PdfStructure::pageContent(std::size_t index) {
  std::vector<QPDFObjectHandle> all = pages();
  if (index >= all.size()) return std::string();
  QPDFObjectHandle contents = all[index].getKey("/Contents");
  if (!contents.isStream()) return std::string();
  std::shared_ptr<Buffer> data = contents.getStreamData(qpdf_dl_generalized);
  return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

}  // namespace pdf_test
