/*
 * Implements the OdPdfExport entry points: exportPdf clears the last error and calls run inside
 * handlers that turn every exception into a result code and a message, which exportPdfErrorCode
 * can return later. run checks the record first: database, output stream, layout names, and then
 * each page's size. It fails before anything is drawn. It then builds one colour mapper, font
 * engine, text renderer, work budget and layout renderer for the whole export, and renders each
 * layout into its own content stream and page. After the last page, fonts are finished and the
 * document is written to the output in pieces, then the output is flushed and closed.
 */
#include "export/pdf_exporter.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "db_database.h"
#include "db_dictionary.h"
#include "db_host_app_services.h"
#include "db_layout.h"
#include "export/layer_groups.h"
#include "export/layout_renderer.h"
#include "export/plot_style_tables.h"
#include "ft_database_adapters.h"
#include "ft_font_engine.h"
#include "ft_font_engine_module.h"
#include "render/color_mapper.h"
#include "render/page_canvas.h"
#include "render/stored_size.h"
#include "render/text_renderer.h"
#include "render/work_budget.h"
#include "writer/byte_sink.h"
#include "writer/content_stream.h"
#include "writer/pdf_document.h"

namespace pdf_export {
namespace {

using TD_PDF_2D_EXPORT::PDFExportParams;

// A write failure of the output stream, carried through the PDF writer.
class OutputWriteFailure : public std::runtime_error {
 public:
  // Keeps the OdError's code and description, because the error is rethrown from the writer's
  // output callback and exportPdf rebuilds the result from these two fields; a zero code is
  // replaced by kPdfExportWriteError there.
  explicit OutputWriteFailure(const OdError& error)
      : std::runtime_error("output stream write failed"), code(error.code()), description(error.description()) {}
  OdResult code;
  OdString description;
};

// start / setLimit / meterProgress per page / stop, and the meter handed back on every path.
class ProgressScope {
 public:
  // With null services or no meter from the host, every member does nothing; the limit is the page
  // count, matched by one step per rendered page.
  ProgressScope(OdDbHostAppServices* services, int pages) : m_services(services) {
    if (!m_services) return;
    m_meter = m_services->newProgressMeter();
    if (!m_meter) return;
    m_meter->start(OdString(L"Exporting PDF"));
    m_meter->setLimit(pages);
  }
  // Stopping and releasing in the destructor hands the meter back even when rendering throws out
  // of the page loop.
  ~ProgressScope() {
    if (!m_meter) return;
    m_meter->stop();
    m_services->releaseProgressMeter(m_meter);
  }
  // Copies are deleted so the meter is stopped and released exactly once.
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;
  void step() {
    if (m_meter) m_meter->meterProgress();
  }

 private:
  OdDbHostAppServices* m_services = nullptr;
  OdDbHostAppProgressMeter* m_meter = nullptr;
};

std::string utf8(const OdString& text) { return odUtf8FromWide(text.c_str(), text.getLength()); }

// An index past the record's page list gets a default-constructed OdGsPageParams, so a record with
// fewer page entries than layouts still gives every layout a frame.
PageFrame frameOf(const PDFExportParams& params, unsigned index) {
  OdGsPageParams page;  // 210 x 297, no margins
  if (index < params.pageParams().size()) page = params.pageParams()[index];
  PageFrame frame;
  frame.paperWidth = page.getPaperWidth();
  frame.paperHeight = page.getPaperHeight();
  frame.leftMargin = page.getLeftMargin();
  frame.rightMargin = page.getRightMargin();
  frame.topMargin = page.getTopMargin();
  frame.bottomMargin = page.getBottomMargin();
  return frame;
}

// Points to user units, with the digits a scale of up to 1 / kMaximumUserUnit needs.
void writeUserUnitScale(pdf_writer::ContentStream& stream, double userUnit) {
  char text[96];
  // Worked example: userUnit 2 writes "0.500000000000 0 0 0.500000000000 0 0 cm", halving
  // everything drawn afterwards, so content written in points fits a page measured in 2-point
  // units; a failed format (length not above zero) writes nothing.
  const int length = std::snprintf(text, sizeof text, "%.12f 0 0 %.12f 0 0 cm\n", 1.0 / userUnit, 1.0 / userUnit);
  if (length > 0) stream.writeRaw(text, static_cast<std::size_t>(length));
}

// The fill covers the whole paper, margins included, in points; it is written before the canvas
// exists so all drawing paints over it.
void writePageBackground(pdf_writer::ContentStream& stream, const ColorMapper& colors, const PageFrame& frame) {
  if (!colors.hasBackgroundFill()) return;
  stream.setFillColor(colors.background());
  stream.rectangle(0, 0, frame.paperWidth * kPointsPerMillimetre, frame.paperHeight * kPointsPerMillimetre);
  stream.fill(pdf_writer::FillRule::kNonZero);
}

// Past the work budget the export goes on and the document is written; the host hears why the
// pages from here on are incomplete.
void reportSpentBudget(OdDbHostAppServices* services, unsigned pageIndex, const OdString& layoutName) {
  // Without host services the warning is dropped and the export carries on.
  if (!services) return;
  services->warning(OdString().format(
      L"PDF export: the drawing asks for more work than its size allows; from page %u (layout \"%ls\") on, "
      L"the rest is not drawn and hatches are outlined",
      pageIndex + 1, layoutName.c_str()));
}

// TrueType text becomes real text when embedding is asked and drawing it as geometry is not;
// optimised embedding (the smaller file) wins when both kinds are asked.
TextOptions textOptionsOf(const PDFExportParams& params) {
  const OdUInt32 flags = params.exportFlags();
  TextOptions options;
  // Example: kEmbededTTF with kTTFTextAsGeometry gives embedFonts false; kEmbededTTF with
  // kEmbededOptimizedTTF gives embedFonts and subsetFonts both true.
  const bool embedAsked = (flags & (PDFExportParams::kEmbededTTF | PDFExportParams::kEmbededOptimizedTTF)) != 0;
  options.embedFonts = embedAsked && (flags & PDFExportParams::kTTFTextAsGeometry) == 0;
  options.subsetFonts = (flags & PDFExportParams::kEmbededOptimizedTTF) != 0;
  // searchableTextType holds one value, so at most one of the two searchable switches is set.
  options.searchableShx = params.searchableTextType() == PDFExportParams::kSHX;
  options.searchableTrueType = params.searchableTextType() == PDFExportParams::kTTF;
  return options;
}

}  // namespace

// Records the code and message of the latest failure for exportPdfErrorCode and returns the code,
// so callers can write return fail(...).
OdUInt32 PdfExporter::fail(OdUInt32 code, const OdString& message) {
  m_lastCode = code;
  m_lastMessage = message;
  return code;
}

OdString PdfExporter::exportPdfErrorCode(OdUInt32 errorCode) {
  // Zero always reads as success; the stored message is returned only for the code of the most
  // recent failure, and any other code gets the generic description of the code taken as an
  // OdResult.
  if (errorCode == 0) return OdString(L"No error");
  if (errorCode == m_lastCode && !m_lastMessage.isEmpty()) return m_lastMessage;
  return OdString(odResultDescription(static_cast<OdResult>(errorCode)));
}

OdUInt32 PdfExporter::exportPdf(PDFExportParams& params) {
  // Reset first, so a failure from an earlier call is not reported for this one.
  m_lastCode = 0;
  m_lastMessage = OdString();
  try {
    return run(params);
  } catch (const OutputWriteFailure& failure) {
    // OutputWriteFailure derives from std::runtime_error, so it must be caught before
    // std::exception; bad_alloc likewise comes before the std::exception handler.
    return fail(failure.code ? static_cast<OdUInt32>(failure.code) : TD_PDF_2D_EXPORT::kPdfExportWriteError,
                OdString(L"Writing the PDF to the output stream failed: ") + failure.description);
  } catch (const OdError& error) {
    return fail(static_cast<OdUInt32>(error.code()), error.description());
  } catch (const std::bad_alloc&) {
    return fail(static_cast<OdUInt32>(eOutOfMemory), OdString(L"Out of memory while writing the PDF"));
  } catch (const std::exception& error) {
    return fail(TD_PDF_2D_EXPORT::kPdfExportInternalError,
                OdString(L"The PDF writer failed: ") + OdString(error.what()));
  } catch (...) {
    return fail(TD_PDF_2D_EXPORT::kPdfExportInternalError, OdString(L"The PDF export failed unexpectedly"));
  }
}

OdUInt32 PdfExporter::run(PDFExportParams& params) {
  using namespace TD_PDF_2D_EXPORT;
  OdDbDatabase* database = params.database();
  // Each missing part of the record fails with its own code before any work starts.
  if (!database) return fail(kPdfExportNoDatabase, OdString(L"The export record has no database"));
  OdStreamBufPtr output = params.output();
  if (output.isNull()) return fail(kPdfExportNoOutput, OdString(L"The export record has no output stream"));
  const OdStringArray& names = params.layouts();
  if (names.isEmpty()) return fail(kPdfExportNoLayouts, OdString(L"The export record lists no layouts"));

  // Every name must resolve and every page must have room before anything is drawn.
  OdDbObjectPtr dictionaryObject = database->getLayoutDictionaryId(false).safeOpenObject();
  // When the layout dictionary is missing or is not a dictionary, dictionary stays null and the
  // first name fails as not found.
  const OdDbDictionary* dictionary =
      (dictionaryObject && dictionaryObject->isKindOf(OdDbDictionary::desc()))
          ? static_cast<const OdDbDictionary*>(dictionaryObject.get())
          : nullptr;
  std::vector<OdDbLayoutPtr> layouts;
  // All names and page sizes are checked in one pass before rendering, so a bad entry late in the
  // list leaves no half-written output.
  for (unsigned i = 0; i < names.size(); ++i) {
    OdDbObjectPtr object = dictionary ? dictionary->getAt(names[i], OdDb::kForRead) : OdDbObjectPtr();
    if (!object || !object->isKindOf(OdDbLayout::desc())) {
      return fail(kPdfExportLayoutNotFound,
                  OdString().format(L"Layout \"%ls\" was not found in the drawing", names[i].c_str()));
    }
    layouts.push_back(OdDbLayoutPtr(object));
    // The negated comparison also rejects a NaN user unit, not just zero or negative ones.
    if (!(pageUserUnit(frameOf(params, i)) > 0.0)) {
      const PageFrame frame = frameOf(params, i);
      return fail(kPdfExportPageTooLarge,
                  OdString().format(L"The page of layout \"%ls\" (%g x %g mm) is larger than a PDF page can be",
                                    names[i].c_str(), frame.paperWidth, frame.paperHeight));
    }
    if (!isPageDrawable(frameOf(params, i))) {
      const PageFrame frame = frameOf(params, i);
      return fail(kPdfExportPageTooSmall,
                  OdString().format(L"The page of layout \"%ls\" (%g x %g mm, margins %g %g %g %g) leaves "
                                    L"no room to draw",
                                    names[i].c_str(), frame.paperWidth, frame.paperHeight, frame.leftMargin,
                                    frame.rightMargin, frame.topMargin, frame.bottomMargin));
    }
  }

  // The flags are read once here and shared by the sink, the text renderer and the write options.
  const bool compress = (params.exportFlags() & PDFExportParams::kFlateCompression) != 0;
  const bool zoomToExtents = (params.exportFlags() & PDFExportParams::kZoomToExtentsMode) != 0;
  const ColorMapper colors(params.palette(), params.background(), params.colorPolicy());

  pdf_writer::PdfDocument document;
  TD_FONT::HostAppFontServices fontServices(database->appServices(), database);
  // The engine of the TD_FtFontEngine module; when that module is not loaded, the same engine
  // built here, so text is still drawn (the caller has already warned that fonts may suffer).
  std::unique_ptr<TD_FONT::FontEngine> fontEngine = odCreateFontEngine(&fontServices);
  if (!fontEngine) fontEngine = std::make_unique<TD_FONT::FontEngine>(&fontServices);
  // The drawing's code page is handed to the engine before any text is rendered.
  fontEngine->setDrawingCodePage(database->getDWGCODEPAGE());
  // currentCanvas is null outside page rendering; the page loop points it at each page's canvas
  // only while that page is drawn.
  PageCanvas* currentCanvas = nullptr;
  TextRenderer text(*fontEngine, document, currentCanvas, colors, compress, textOptionsOf(params));
  const StoredSize stored = storedSize(*database);
  // One budget sized from the stored entity count and units serves all pages; each page reports
  // its byte count to it through closePage.
  WorkBudget budget = WorkBudget::forDrawing(stored.entities, stored.units);
  LayoutRenderer renderer(*database, colors, &text, budget);
  PlotStyleTables plotStyleTables(database->appServices(), database);
  renderer.setPlotStyleTables(&plotStyleTables);
  renderer.setLargestLineWeight(stored.largestLineWeight);
  std::unique_ptr<LayerGroups> layerGroups;
  // Layer groups exist only when kEnableLayers is set; otherwise the renderer is given none.
  if ((params.exportFlags() & PDFExportParams::kEnableLayers) != 0) {
    layerGroups = std::make_unique<LayerGroups>(*database, document,
                                                (params.exportFlags() & PDFExportParams::kIncludeOffLayers) != 0);
    renderer.setLayerGroups(layerGroups.get());
  }

  const bool exportLinks = (params.exportFlags() & PDFExportParams::kExportHyperlinks) != 0;
  // The renderer fills these per page; they are passed to addPage and then cleared, so each page
  // gets only its own links and measured areas.
  std::vector<pdf_writer::LinkAnnotation> pageLinks;
  if (exportLinks) renderer.setLinks(&pageLinks);
  std::vector<pdf_writer::MeasuredArea> measuredAreas;
  if ((params.exportFlags() & PDFExportParams::kMeasuring) != 0) renderer.setMeasuredAreas(&measuredAreas);

  {
    // The scope ends after the last page, so the meter stops before fonts are finished and the
    // file is written.
    ProgressScope progress(database->appServices(), static_cast<int>(layouts.size()));
    bool budgetReported = false;
    // One sink serves every page; restart is called before every page but the first, and
    // contentBlock is a buffer shared across the page streams.
    const std::unique_ptr<pdf_writer::ByteSink> sink = pdf_writer::makeSink(compress);
    std::vector<char> contentBlock;
    for (unsigned i = 0; i < layouts.size(); ++i) {
      const PageFrame frame = frameOf(params, i);
      const double userUnit = pageUserUnit(frame);
      if (i > 0) sink->restart();
      {
        pdf_writer::ContentStream stream(*sink, contentBlock);
        // Beyond the default page size the page is stated in user units: content keeps points.
        if (userUnit != 1.0) writeUserUnitScale(stream, userUnit);
        writePageBackground(stream, colors, frame);
        PageCanvas canvas(stream, &document);
        currentCanvas = &canvas;
        renderer.render(*layouts[i], frame, zoomToExtents, canvas);
        // The canvas closes its open group and flushes, then the stream flushes, so bytesWritten
        // counts the page's full content before the budget sees it.
        canvas.closeGroup();
        canvas.flush();
        currentCanvas = nullptr;
        stream.flush();
        budget.closePage(stream.bytesWritten());
      }
      // The warning is given once, naming the first page after which the budget is spent.
      if (budget.isSpent() && !budgetReported) {
        budgetReported = true;
        reportSpentBudget(database->appServices(), i, names[i]);
      }
      // The compressed state is read before finish is called on the sink.
      const bool compressed = sink->compressed();
      // The page box is the paper size in points divided by the user unit; with userUnit 1 it is
      // simply the paper size in points.
      document.addPage(frame.paperWidth * kPointsPerMillimetre / userUnit,
                       frame.paperHeight * kPointsPerMillimetre / userUnit,
                       pdf_writer::StreamData{sink->finish(), compressed}, userUnit, pageLinks, measuredAreas);
      pageLinks.clear();
      measuredAreas.clear();
      progress.step();
    }
  }

  // Called once, after every page has drawn its text.
  text.finishFonts();
  pdf_writer::DocumentInfo info;
  info.title = utf8(params.title());
  info.author = utf8(params.author());
  info.subject = utf8(params.subject());
  info.keywords = utf8(params.keywords());
  info.creator = utf8(params.creator());
  info.producer = utf8(params.producer());
  pdf_writer::WriteOptions options;
  options.compress = compress;
  options.linearize = (params.exportFlags() & PDFExportParams::kLinearized) != 0;

  OdStreamBuf* stream = output.get();
  // putBytes takes an OdUInt32 length, so large buffers go out in pieces of at most 0x40000000
  // bytes; for example, 3 GiB is written as three pieces.
  document.write(info, options, [stream](const unsigned char* data, std::size_t length) {
    try {
      while (length > 0) {
        const OdUInt32 piece = length > 0x40000000u ? 0x40000000u : static_cast<OdUInt32>(length);
        stream->putBytes(data, piece);
        data += piece;
        length -= piece;
      }
    } catch (const OdError& error) {
      // Converting the OdError lets it pass through the writer and tells exportPdf that the output
      // stream, not the writer itself, failed.
      throw OutputWriteFailure(error);
    }
  });

  try {
    // Flush and close are guarded separately, so each failure gets its own code and message; both
    // run only after the whole document was written.
    stream->flush();
  } catch (const OdError& error) {
    return fail(kPdfExportWriteError, OdString(L"Flushing the output stream failed: ") + error.description());
  }
  try {
    stream->close();
  } catch (const OdError& error) {
    return fail(kPdfExportCloseError, OdString(L"Closing the output stream failed: ") + error.description());
  }
  return kPdfExportOk;
}

}  // namespace pdf_export
