#pragma once
// The request record of one conversion and the host's progress interface. Hosts build against
// this header; the record's defaults are the ones its constructor below gives.
#include <cmath>
#include <cstdint>
#include <string>

namespace sheetcast {

// Character of the two paths and of the record's texts: UTF-32 wchar_t on this platform.
using ExportChar = wchar_t;

// Implemented by the host, only called by the library. During a conversion OnProgress may be
// called any number of times once the kit has started; Release is called exactly once at the
// end of a conversion that got that far and is the last call made on the object. The library
// never deletes, copies or keeps the object beyond the conversion call.
class ProgressMeterCallback {
 public:
  // message: zero-terminated, valid only during the call; percent: 0 to 100.
  virtual void OnProgress(const ExportChar* message, float percent) = 0;
  virtual void Release() = 0;

 protected:
  ~ProgressMeterCallback() = default;
};

class ExportParams {
 public:
  // PDF export flag bits; the same values as the kit's own flags.
  enum PDFExportFlags : std::uint32_t {
    kZeroFlag = 0,
    kEmbededTTF = 1,
    kTTFTextAsGeometry = 2,
    kSHXTextAsGeometry = 4,
    kSimpleGeomOptimization = 8,
    kEnableLayers = 16,
    kIncludeOffLayers = 32,
    kEmbededOptimizedTTF = 64,
    kUseHLR = 128,
    kFlateCompression = 256,
    kASCIIHexEncoding = 512,
    kExportHyperlinks = 1024,
    kZoomToExtentsMode = 2048,
    kLinearized = 4096,
    kMergeLines = 8192,
    kMeasuring = 16384,
    kDefault = kTTFTextAsGeometry | kSHXTextAsGeometry | kFlateCompression | kASCIIHexEncoding |
               kZoomToExtentsMode,
  };

  enum ExportHatchesType : std::uint32_t { kBitmap = 0, kDrawing = 1, kPdfPaths = 2, kPolygons = 3 };

  enum SearchableTextType : std::uint32_t { kNoSearch = 0, kSHX = 1, kTTF = 2 };

  // kIndexToBlack has no kit counterpart: the library applies it with its own palette.
  enum ColorPolicy : std::uint32_t { kNoPolicy = 0, kMono = 1, kGrayscale = 2, kIndexToBlack = 3 };

  ExportParams()
      : m_export_flags(kDefault),
        m_solid_hatches_type(kPdfPaths),
        m_other_hatches_type(kPdfPaths),
        m_gradient_hatches_type(kBitmap),
        m_searchable_text_type(kNoSearch),
        m_color_policy(kNoPolicy),
        m_is_active_layout(true),
        m_geom_dpi(600),
        m_color_dpi(400),
        m_bw_dpi(400),
        m_background(7),
        m_layout_scope(-1),
        m_lineweight_style_mode(1),
        m_scale(1.0),
        m_margin(0),
        m_lineweight_scale(1.0),
        m_max_paper_area(0.0),
        m_min_export_rect_size(0.0),
        m_treat_inches_as_mm(false),
        m_enable_progress_output(false),
        m_enable_log_output(false),
        m_progress_meter_callback(nullptr),
        m_paper_width(420.0),
        m_paper_height(297.0) {}

  // 72, 150, 200, 300, 600 and 1200 stay; every other value becomes 400.
  static int NormalizeDpiValue(int dpi) {
    switch (dpi) {
      case 72:
      case 150:
      case 200:
      case 300:
      case 600:
      case 1200:
        return dpi;
      default:
        return 400;
    }
  }

  // Replaces out-of-range numbers by fixed values; texts, flags, enumerations, switches and
  // the callback are never changed. Non-finite numbers count as out of range.
  void NormalizeInvalidValues() {
    m_geom_dpi = NormalizeDpiValue(m_geom_dpi);
    m_color_dpi = NormalizeDpiValue(m_color_dpi);
    m_bw_dpi = NormalizeDpiValue(m_bw_dpi);
    if (static_cast<unsigned int>(m_background) > 255u) m_background = 7;
    if (m_layout_scope < -8) m_layout_scope = -1;
    if (static_cast<unsigned int>(m_lineweight_style_mode) > 2u) m_lineweight_style_mode = 1;
    if (m_scale < 0.0) {
      m_scale = 0.1;
    } else if (m_scale == 0.0 || !std::isfinite(m_scale)) {
      m_scale = 0.99;
    }
    if (m_margin < 0) m_margin = 0;
    if (!(m_lineweight_scale > 0.0) || !std::isfinite(m_lineweight_scale)) m_lineweight_scale = 1.0;
    if (!(m_max_paper_area >= 0.0) || !std::isfinite(m_max_paper_area)) m_max_paper_area = 0.0;
    if (!(m_min_export_rect_size >= 0.0) || !std::isfinite(m_min_export_rect_size)) {
      m_min_export_rect_size = 0.0;
    }
    if (!(m_paper_width > 0.0) || !std::isfinite(m_paper_width)) m_paper_width = 420.0;
    if (!(m_paper_height > 0.0) || !std::isfinite(m_paper_height)) m_paper_height = 297.0;
  }

  PDFExportFlags m_export_flags;
  ExportHatchesType m_solid_hatches_type;
  ExportHatchesType m_other_hatches_type;  // carried only
  ExportHatchesType m_gradient_hatches_type;
  SearchableTextType m_searchable_text_type;
  ColorPolicy m_color_policy;
  bool m_is_active_layout;  // carried only
  int m_geom_dpi;
  int m_color_dpi;
  int m_bw_dpi;
  int m_background;  // drawing colour index 0..255 of the page background
  // 1 and above: that paper layout in tab order; 0 model; -1 active; -2..-8 special scopes.
  int m_layout_scope;
  int m_lineweight_style_mode;  // 0, 1 or 2
  double m_scale;
  int m_margin;  // millimetres
  double m_lineweight_scale;
  std::wstring m_size_block_reference_name;
  double m_max_paper_area;        // square millimetres; 0: no limit
  double m_min_export_rect_size;  // 0: the detector's default
  std::wstring m_frame_block_config_path;
  bool m_treat_inches_as_mm;
  bool m_enable_progress_output;  // the kit's own console progress lines
  bool m_enable_log_output;       // the trace on standard output
  ProgressMeterCallback* m_progress_meter_callback;  // may be null; never owned
  std::wstring m_title;
  std::wstring m_author;
  std::wstring m_subject;
  std::wstring m_keywords;
  std::wstring m_creator;
  std::wstring m_producer;
  double m_paper_width;   // millimetres
  double m_paper_height;  // millimetres
};

}  // namespace sheetcast
