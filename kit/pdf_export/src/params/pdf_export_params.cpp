/*
 * Defines the out-of-line members of the export record. The base and document parameter classes
 * default their copy, assignment and destruction. Database and output are held as smart pointers
 * and handed out as raw pointers. The 2D setters ignore values outside their range and keep the
 * previous value.
 */
#include "pdf_export_params.h"

#include <algorithm>

#include "db_database.h"

namespace TD_PDF_2D_EXPORT {

PDFExportBaseParams::PDFExportBaseParams() = default;
PDFExportBaseParams::PDFExportBaseParams(const PDFExportBaseParams& other) = default;
PDFExportBaseParams& PDFExportBaseParams::operator=(const PDFExportBaseParams& other) = default;
PDFExportBaseParams::~PDFExportBaseParams() = default;

void PDFExportBaseParams::setDatabase(const OdDbDatabasePtr& database) { m_database = database; }
void PDFExportBaseParams::setDatabase(OdDbDatabase* database) { m_database = database; }
OdDbDatabase* PDFExportBaseParams::database() const { return m_database.get(); }

void PDFExportBaseParams::setOutput(const OdStreamBufPtr& output) { m_output = output; }
void PDFExportBaseParams::setOutput(OdStreamBuf* output) { m_output = output; }
OdStreamBuf* PDFExportBaseParams::output() const { return m_output.get(); }

PDFExportDocumentParams::PDFExportDocumentParams() = default;
PDFExportDocumentParams::PDFExportDocumentParams(const PDFExportDocumentParams& other) = default;
PDFExportDocumentParams& PDFExportDocumentParams::operator=(const PDFExportDocumentParams& other) =
    default;
PDFExportDocumentParams::~PDFExportDocumentParams() = default;

void PDFExport2DParams::setGeomDPI(OdUInt16 dpi) {
  // A DPI outside kMinimumDpi to kMaximumGeomDpi is ignored without any report.
  if (dpi < kMinimumDpi || dpi > kMaximumGeomDpi) return;
  m_geomDpi = dpi;
}

void PDFExport2DParams::setColorImagesDPI(OdUInt16 dpi) {
  // Image DPIs are limited by the current geometry DPI, so setGeomDPI must be called first;
  // setGeomDPI does not lower an image DPI that was set earlier.
  if (dpi < kMinimumDpi || dpi > m_geomDpi) return;
  m_colorImagesDpi = dpi;
}

void PDFExport2DParams::setBWImagesDPI(OdUInt16 dpi) {
  if (dpi < kMinimumDpi || dpi > m_geomDpi) return;
  m_bwImagesDpi = dpi;
}

// A non-null palette must hold 256 entries and is copied, so the caller's array need not outlive
// the record; null makes palette() return null again.
void PDFExport2DParams::setPalette(const ODCOLORREF* palette) {
  m_hasPalette = palette != nullptr;
  if (palette) std::copy(palette, palette + 256, m_palette);
}

const ODCOLORREF* PDFExport2DParams::palette() const { return m_hasPalette ? m_palette : nullptr; }

}  // namespace TD_PDF_2D_EXPORT
