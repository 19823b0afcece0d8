#pragma once
// The PDF export record: what to export (database, layouts, one page entry per layout), how
// (flags, colours, resolutions, hatch and text modes), the document texts and the output stream.
//
// A record starts with the kit's defaults: flags kDefault (2822), version kPDFAuto, background
// white (0xFFFFFF), no palette, colour policy kNoPolicy, geometry 600 dpi, colour and
// black-and-white images 400 dpi, hatches kDrawing, searchable text kNoSearch, no database, no
// output, empty layout and page lists. The record holds a reference on its database and its
// output stream; destroying it (or setting null) drops both, which closes a file stream.
#include "gs_page_params.h"
#include "od_array.h"
#include "od_cm_color.h"
#include "od_smart_ptr.h"
#include "od_stream_buf.h"
#include "od_string.h"
#include "od_types.h"

class OdDbDatabase;
using OdDbDatabasePtr = OdSmartPtr<OdDbDatabase>;

// A colour reference as od_cm_color.h builds it (ODRGB): 0x00RRGGBB.
using ODCOLORREF = OdUInt32;

namespace TD_PDF_2D_EXPORT {

// What every export has: the database, the layouts to print (one page each, in order), the
// flags, the PDF version and the output stream.
class PDFExportBaseParams {
 public:
  enum PDFExportFlags : OdUInt32 {
    kZeroFlag = 0,
    // Honoured (without kTTFTextAsGeometry): TrueType text is written as text in the whole
    // TrueType font embedded, one composite font (Identity-H, glyph ids as codes) per face,
    // each glyph placed where its outline would be, with a ToUnicode map so viewers copy and
    // search the drawing's characters. A face that cannot be embedded (CFF outlines, a licence
    // that forbids it, made-up bold) and a character the face lacks are drawn as outlines, with
    // invisible text over them so the text still copies whole.
    kEmbededTTF = 1,
    // Honoured: TrueType text is drawn as glyph outlines; it overrides both embedding flags.
    kTTFTextAsGeometry = 2,
    // Honoured implicitly, set or not: text in shape fonts (.shx) is always drawn as geometry,
    // the strokes of its shapes drawn with the entity's pen (colour and lineweight), since a
    // PDF font cannot hold stroked glyphs. Characters a shape font lacks are drawn by the
    // TrueType fallback as TrueType text is.
    kSHXTextAsGeometry = 4,
    // Honoured implicitly: circles, arcs, ellipses and bulges are always written as Bezier
    // curves, never as chains of segments, so there is nothing simpler left to choose.
    kSimpleGeomOptimization = 8,
    // Honoured: one optional content group per layer that can show (not frozen, plottable),
    // named after it, in the layer table's order; every entity is drawn in its layer's group
    // (layer "0" inside a block: the reference's layer).
    kEnableLayers = 16,
    // Honoured with kEnableLayers (meaningless without): entities of off layers are drawn too,
    // in hidden groups a viewer can switch on.
    kIncludeOffLayers = 32,
    // Honoured as kEmbededTTF, each font cut down (by HarfBuzz's subsetter) to the glyphs the
    // document shows, without hinting; it wins when both embedding flags are set.
    kEmbededOptimizedTTF = 64,
    // Meaningless here: the writer plots the 2D projection of each layout as it is drawn, with
    // no shaded 3D views whose hidden lines could be removed.
    kUseHLR = 128,
    kFlateCompression = 256,      // honoured: streams Flate-compressed, object streams on
    // Meaningless here: ASCII hex only makes streams 7-bit clean at twice their size; a PDF is
    // a binary file (binary marker in its header) and is carried as one. Streams stay binary.
    kASCIIHexEncoding = 512,
    // Honoured: an entity with a hyperlink (its "PE_URL" extended data) gets a link annotation
    // over its box on the page. Addresses of the schemes http, https, ftp and mailto open
    // through a URI action; any other address (files, programs, relative paths) is only shown
    // as the link's text and never opened or launched.
    kExportHyperlinks = 1024,
    kZoomToExtentsMode = 2048,    // honoured: extents fitted into the printable area
    kLinearized = 4096,           // honoured: the file is linearised (fast web view)
    // Honoured implicitly: strokes of one style that continue each other are always merged
    // into one path (one colour and width setting, no repeated move); overlapping lines are
    // painted in drawing order, as a plotter without a merge control does.
    kMergeLines = 8192,
    // Honoured: every page carries measuring viewports, so a viewer's measuring tool reads
    // lengths and areas in the units of what is drawn there: the plotted area in the layout's
    // units (a model layout: the drawing's insertion units; a paper layout: its paper units) at
    // the page's scale, and each viewport of a paper layout in the drawing's units at its own
    // scale. A view that stretches lengths unevenly (a perspective or skewed one) is not
    // measured.
    kMeasuring = 16384,
    kDefault = kTTFTextAsGeometry | kSHXTextAsGeometry | kFlateCompression | kASCIIHexEncoding |
               kZoomToExtentsMode,
  };

  // Requested PDF version. Stored only: the writer always writes 1.5 (object streams), or 1.4
  // without compression, which every reader of these versions accepts.
  enum PDFExportVersions : OdUInt32 {
    kPDFAuto = 0,
    kPDFv1_4 = 14,
    kPDFv1_5 = 15,
    kPDFv1_6 = 16,
    kPDFv1_7 = 17,
  };

  PDFExportBaseParams();
  PDFExportBaseParams(const PDFExportBaseParams& other);
  PDFExportBaseParams& operator=(const PDFExportBaseParams& other);
  virtual ~PDFExportBaseParams();

  // The record keeps a reference on the database until it is replaced or the record dies.
  void setDatabase(const OdDbDatabasePtr& database);
  void setDatabase(OdDbDatabase* database);
  OdDbDatabase* database() const;

  void setVersion(PDFExportVersions version) { m_version = version; }
  PDFExportVersions version() const { return m_version; }

  // Every bit is stored; unknown bits are kept and ignored by the exporter.
  void setExportFlags(PDFExportFlags flags) { m_flags = flags; }
  PDFExportFlags exportFlags() const { return m_flags; }

  // The stream the exporter writes to. The record keeps a reference until it is replaced or
  // the record dies; the exporter flushes it and checks its close before reporting success.
  void setOutput(const OdStreamBufPtr& output);
  void setOutput(OdStreamBuf* output);
  OdStreamBuf* output() const;

  // Names of the layouts to print, one page each, in order.
  OdStringArray& layouts() { return m_layouts; }
  const OdStringArray& layouts() const { return m_layouts; }

 protected:
  OdStringArray m_layouts;

 private:
  OdDbDatabasePtr m_database;
  OdStreamBufPtr m_output;
  PDFExportFlags m_flags = kDefault;
  PDFExportVersions m_version = kPDFAuto;
};

// The document: one page entry per layout (paper and margins in millimetres) and the six texts
// of the PDF's information dictionary.
class PDFExportDocumentParams : public PDFExportBaseParams {
 public:
  PDFExportDocumentParams();
  PDFExportDocumentParams(const PDFExportDocumentParams& other);
  PDFExportDocumentParams& operator=(const PDFExportDocumentParams& other);
  ~PDFExportDocumentParams() override;

  // Entry i is the page of layouts()[i]; a layout without an entry gets the default page
  // (210 x 297 mm, no margins).
  OdArray<OdGsPageParams>& pageParams() { return m_pageParams; }
  const OdArray<OdGsPageParams>& pageParams() const { return m_pageParams; }

  void setTitle(const OdString& text) { m_title = text; }
  void setAuthor(const OdString& text) { m_author = text; }
  void setSubject(const OdString& text) { m_subject = text; }
  void setKeywords(const OdString& text) { m_keywords = text; }
  void setCreator(const OdString& text) { m_creator = text; }
  void setProducer(const OdString& text) { m_producer = text; }
  const OdString& title() const { return m_title; }
  const OdString& author() const { return m_author; }
  const OdString& subject() const { return m_subject; }
  const OdString& keywords() const { return m_keywords; }
  const OdString& creator() const { return m_creator; }
  const OdString& producer() const { return m_producer; }

 protected:
  OdArray<OdGsPageParams> m_pageParams;

 private:
  OdString m_title;
  OdString m_author;
  OdString m_subject;
  OdString m_keywords;
  OdString m_creator;
  OdString m_producer;
};

// How the 2D drawing is rendered: colours, resolutions, hatch and text modes.
class PDFExport2DParams : public PDFExportDocumentParams {
 public:
  enum ColorPolicy : OdUInt32 {
    kNoPolicy = 0,   // colours as drawn
    kMono = 1,       // every colour black
    kGrayscale = 2,  // every colour its luminance grey
  };

  // Hatch export modes. This writer draws every hatch as vectors, whatever the mode, so the
  // modes of one kind of hatch give the same PDF:
  // - solid hatches: the boundary path filled (a one-colour area is exact as a path at any
  //   resolution, and the boundary keeps its curves), in each of the four modes;
  // - gradient hatches (kBitmap or kDrawing, see setGradientHatchesExportType): a smooth
  //   shading clipped to the boundary, in the gradient's shape, colours, angle and shift; it
  //   stays exact at any zoom and is smaller than an image at the colour resolution would be;
  // - pattern hatches: their line families, clipped to the boundary.
  enum ExportHatchesType : OdUInt32 {
    kBitmap = 0,
    kDrawing = 1,
    kPdfPaths = 2,
    kPolygons = 3,
  };

  // Text drawn as outlines made searchable: invisible text (render mode 3) over it, in the
  // text's own TrueType face where that can be embedded, else in the first fallback face with
  // the character, so viewers find, select and copy it; the page looks the same.
  enum SearchableTextType : OdUInt32 {
    kNoSearch = 0,
    kSHX = 1,  // text in shape-font styles
    kTTF = 2,  // TrueType text drawn as outlines (kTTFTextAsGeometry, or what embedding leaves)
  };

  static constexpr OdUInt16 kMinimumDpi = 72;
  static constexpr OdUInt16 kMaximumGeomDpi = 40000;

  // Stores the resolution only within 72..40000 dpi; otherwise the previous value stays.
  void setGeomDPI(OdUInt16 dpi);
  OdUInt16 geomDPI() const { return m_geomDpi; }
  // Store the resolution only within 72..geomDPI(); otherwise the previous value stays.
  void setColorImagesDPI(OdUInt16 dpi);
  OdUInt16 colorImagesDPI() const { return m_colorImagesDpi; }
  void setBWImagesDPI(OdUInt16 dpi);
  OdUInt16 bwImagesDPI() const { return m_bwImagesDpi; }

  void setImageCropping(bool crop) { m_imageCropping = crop; }
  bool imageCropping() const { return m_imageCropping; }

  void setColorPolicy(ColorPolicy policy) { m_colorPolicy = policy; }
  ColorPolicy colorPolicy() const { return m_colorPolicy; }

  // The page colour; any colour but white fills the page before the drawing.
  void setBackground(ODCOLORREF background) { m_background = background; }
  ODCOLORREF background() const { return m_background; }

  // Colour-index table used instead of the standard palette: the record copies 256 entries, so
  // the caller's buffer need not outlive the call. Null removes the palette.
  void setPalette(const ODCOLORREF* palette);
  // The record's copy of the palette (256 entries), or null when it has none.
  const ODCOLORREF* palette() const;

  void setSolidHatchesExportType(ExportHatchesType type) { m_solidHatches = type; }
  ExportHatchesType solidHatchesExportType() const { return m_solidHatches; }
  // kBitmap is kept; every other value is recorded as kDrawing.
  void setGradientHatchesExportType(ExportHatchesType type) {
    m_gradientHatches = (type == kBitmap) ? kBitmap : kDrawing;
  }
  ExportHatchesType gradientHatchesExportType() const { return m_gradientHatches; }
  void setOtherHatchesExportType(ExportHatchesType type) { m_otherHatches = type; }
  ExportHatchesType otherHatchesExportType() const { return m_otherHatches; }

  void setSearchableTextType(SearchableTextType type) { m_searchableText = type; }
  SearchableTextType searchableTextType() const { return m_searchableText; }

 private:
  OdUInt16 m_geomDpi = 600;
  OdUInt16 m_colorImagesDpi = 400;
  OdUInt16 m_bwImagesDpi = 400;
  bool m_imageCropping = false;
  ColorPolicy m_colorPolicy = kNoPolicy;
  ODCOLORREF m_background = 0xFFFFFF;
  bool m_hasPalette = false;
  ODCOLORREF m_palette[256] = {};
  ExportHatchesType m_solidHatches = kDrawing;
  ExportHatchesType m_gradientHatches = kDrawing;
  ExportHatchesType m_otherHatches = kDrawing;
  SearchableTextType m_searchableText = kNoSearch;
};

class PDFExportParams : public PDFExport2DParams {};

}  // namespace TD_PDF_2D_EXPORT
