/*
 * Turns argv into a ConvertCommand. getopt_long walks the options of kOptions, and each returned
 * id goes to applyOption, which parses the value into the matching ExportParams field or host
 * switch and checks its range. The two remaining operands become wide-string paths. Any failure
 * stops at the first bad option and leaves a one-line reason naming it. Numbers go through strict
 * strtol and strtod wrappers that reject trailing text, overflow and non-finite values; texts and
 * paths must decode as UTF-8. UsageText builds the help text and takes the export-flag table from
 * export_flag_names.
 */
#include "command_line.h"

#include <getopt.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "export_flag_names.h"
#include "utf8_text.h"

namespace {

// Long-option ids start at 1000 so they cannot collide with the short option characters 'h' and
// 'V' or with the '?' and ':' that getopt_long returns on errors.
enum OptionId {
  kLayoutScope = 1000,
  kScale,
  kMargin,
  kPaper,
  kColorPolicy,
  kLineweightMode,
  kLineweightScale,
  kBackground,
  kGeomDpi,
  kColorDpi,
  kBwDpi,
  kFrameConfig,
  kSizeBlock,
  kMaxPaperArea,
  kMinRectSize,
  kInchesAsMm,
  kExportFlags,
  kSearchableText,
  kSolidHatches,
  kPatternHatches,
  kGradientHatches,
  kTitle,
  kAuthor,
  kSubject,
  kKeywords,
  kCreator,
  kProducer,
  kTrace,
  kNoTrace,
  kKitProgress,
  kNoProgress,
  kHelp,
  kVersion,
};

// flag is null in every entry, so getopt_long returns val as the id; the all-zero entry marks the
// end, and optionName searches the same table for error messages.
const option kOptions[] = {
    {"layout-scope", required_argument, nullptr, kLayoutScope},
    {"scale", required_argument, nullptr, kScale},
    {"margin", required_argument, nullptr, kMargin},
    {"paper", required_argument, nullptr, kPaper},
    {"color-policy", required_argument, nullptr, kColorPolicy},
    {"lineweight-mode", required_argument, nullptr, kLineweightMode},
    {"lineweight-scale", required_argument, nullptr, kLineweightScale},
    {"background", required_argument, nullptr, kBackground},
    {"geom-dpi", required_argument, nullptr, kGeomDpi},
    {"color-dpi", required_argument, nullptr, kColorDpi},
    {"bw-dpi", required_argument, nullptr, kBwDpi},
    {"frame-config", required_argument, nullptr, kFrameConfig},
    {"size-block", required_argument, nullptr, kSizeBlock},
    {"max-paper-area", required_argument, nullptr, kMaxPaperArea},
    {"min-rect-size", required_argument, nullptr, kMinRectSize},
    {"inches-as-mm", no_argument, nullptr, kInchesAsMm},
    {"export-flags", required_argument, nullptr, kExportFlags},
    {"searchable-text", required_argument, nullptr, kSearchableText},
    {"solid-hatches", required_argument, nullptr, kSolidHatches},
    {"pattern-hatches", required_argument, nullptr, kPatternHatches},
    {"gradient-hatches", required_argument, nullptr, kGradientHatches},
    {"title", required_argument, nullptr, kTitle},
    {"author", required_argument, nullptr, kAuthor},
    {"subject", required_argument, nullptr, kSubject},
    {"keywords", required_argument, nullptr, kKeywords},
    {"creator", required_argument, nullptr, kCreator},
    {"producer", required_argument, nullptr, kProducer},
    {"trace", no_argument, nullptr, kTrace},
    {"no-trace", no_argument, nullptr, kNoTrace},
    {"kit-progress", no_argument, nullptr, kKitProgress},
    {"no-progress", no_argument, nullptr, kNoProgress},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

bool parseInt(const char* text, int& value) {
  // strtol sets errno only on failure, so it is cleared first; a long can be wider than an int,
  // hence the explicit range check. Leading blanks are skipped by strtol, but trailing text such
  // as '12px' fails.
  errno = 0;
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || parsed < INT_MIN || parsed > INT_MAX) return false;
  value = static_cast<int>(parsed);
  return true;
}

bool parseDouble(const char* text, double& value) {
  errno = 0;
  char* end = nullptr;
  const double parsed = std::strtod(text, &end);
  // isfinite rejects 'inf' and 'nan', which strtod accepts; an overflowing '1e999' fails through
  // ERANGE.
  if (errno != 0 || end == text || *end != '\0' || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

// "420x297" (millimetres; 'X' accepted too).
bool parsePaper(const std::string& text, double& width, double& height) {
  // Splits at the first x, so '420x297' gives 420 and 297, while '420x297x1' fails because '297x1'
  // is not a whole number; both sides must be positive.
  const std::size_t cross = text.find_first_of("xX");
  if (cross == std::string::npos) return false;
  return parseDouble(text.substr(0, cross).c_str(), width) && parseDouble(text.substr(cross + 1).c_str(), height) &&
         width > 0 && height > 0;
}

bool parseColorPolicy(const std::string& text, sheetcast::ExportParams::ColorPolicy& policy) {
  using Params = sheetcast::ExportParams;
  // Names match exactly and in lower case; an unknown name leaves policy as it was.
  if (text == "none") policy = Params::kNoPolicy;
  else if (text == "mono") policy = Params::kMono;
  else if (text == "grayscale") policy = Params::kGrayscale;
  else if (text == "index-to-black") policy = Params::kIndexToBlack;
  else return false;
  return true;
}

bool parseFlags(const char* text, sheetcast::ExportParams::PDFExportFlags& flags) {
  // flags is written only once the whole list has parsed.
  std::uint32_t bits = 0;
  if (!ParseExportFlags(text, bits)) return false;
  flags = static_cast<sheetcast::ExportParams::PDFExportFlags>(bits);
  return true;
}

bool parseText(const char* bytes, std::wstring& text) { return DecodeUtf8(bytes, text); }

// Applies one option with its value; false with error set when the value does not parse.
bool applyOption(int id, const char* value, ConvertCommand& command, std::string& error) {
  sheetcast::ExportParams& params = command.params;
  bool ok = true;
  switch (id) {
    // Layout scope accepts any int here; the values the help lists are not enforced.
    case kLayoutScope: ok = parseInt(value, params.m_layout_scope); break;
    // Range checks run after the parse, so '-1' for --scale parses and then fails with the same
    // invalid-value message as unparsable text.
    case kScale: ok = parseDouble(value, params.m_scale) && params.m_scale > 0; break;
    case kMargin: ok = parseInt(value, params.m_margin) && params.m_margin >= 0; break;
    case kPaper: ok = parsePaper(value, params.m_paper_width, params.m_paper_height); break;
    case kColorPolicy: ok = parseColorPolicy(value, params.m_color_policy); break;
    case kLineweightMode:
      // Only modes 0, 1 and 2 pass; e.g. 3 parses but fails the range.
      ok = parseInt(value, params.m_lineweight_style_mode) && params.m_lineweight_style_mode >= 0 &&
           params.m_lineweight_style_mode <= 2;
      break;
    case kLineweightScale: ok = parseDouble(value, params.m_lineweight_scale) && params.m_lineweight_scale > 0; break;
    case kBackground:
      // Colour indexes 0 to 255 pass; 256 fails.
      ok = parseInt(value, params.m_background) && params.m_background >= 0 && params.m_background <= 255;
      break;
    // Resolutions accept any int; no range is checked here.
    case kGeomDpi: ok = parseInt(value, params.m_geom_dpi); break;
    case kColorDpi: ok = parseInt(value, params.m_color_dpi); break;
    case kBwDpi: ok = parseInt(value, params.m_bw_dpi); break;
    // The frame configuration path and size-block name are kept as wide text under the same UTF-8
    // rule as the document fields.
    case kFrameConfig: ok = parseText(value, params.m_frame_block_config_path); break;
    case kSizeBlock: ok = parseText(value, params.m_size_block_reference_name); break;
    // Area and rectangle size may be zero, which the help text gives as no limit and the default;
    // scale and lineweight scale must be above zero.
    case kMaxPaperArea: ok = parseDouble(value, params.m_max_paper_area) && params.m_max_paper_area >= 0; break;
    case kMinRectSize:
      ok = parseDouble(value, params.m_min_export_rect_size) && params.m_min_export_rect_size >= 0;
      break;
    // Switches without a value ignore optarg, which getopt_long leaves null for them.
    case kInchesAsMm: params.m_treat_inches_as_mm = true; break;
    case kExportFlags: ok = parseFlags(value, params.m_export_flags); break;
    case kSearchableText: ok = ParseSearchableText(value, params.m_searchable_text_type); break;
    case kSolidHatches: ok = ParseHatchesType(value, params.m_solid_hatches_type); break;
    case kPatternHatches: ok = ParseHatchesType(value, params.m_other_hatches_type); break;
    case kGradientHatches: ok = ParseHatchesType(value, params.m_gradient_hatches_type); break;
    case kTitle: ok = parseText(value, params.m_title); break;
    case kAuthor: ok = parseText(value, params.m_author); break;
    case kSubject: ok = parseText(value, params.m_subject); break;
    case kKeywords: ok = parseText(value, params.m_keywords); break;
    case kCreator: ok = parseText(value, params.m_creator); break;
    case kProducer: ok = parseText(value, params.m_producer); break;
    // --trace and --no-trace write the same field, so the last one given wins; likewise any option
    // given twice keeps its last value.
    case kTrace: params.m_enable_log_output = true; break;
    case kNoTrace: params.m_enable_log_output = false; break;
    case kKitProgress: params.m_enable_progress_output = true; break;
    // Unlike --kit-progress, which asks the library for its own progress lines, this only turns
    // off the host's progress bar.
    case kNoProgress: command.showProgress = false; break;
    case kHelp: command.showHelp = true; break;
    case kVersion: command.showVersion = true; break;
    // Reached only by an id listed in kOptions that has no case here.
    default: error = "unknown option"; return false;
  }
  // value can be null for switch ids, so it is guarded before concatenation.
  if (!ok) error = std::string("invalid value '") + (value ? value : "") + "'";
  return ok;
}

// Gives the long name of an option id for error prefixes such as '--scale: invalid value ...'; '?'
// when the id is not in kOptions.
const char* optionName(int id) {
  for (const option& entry : kOptions) {
    if (entry.val == id) return entry.name;
  }
  return "?";
}

}  // namespace

bool ParseCommandLine(int argc, char** argv, ConvertCommand& command, std::string& error) {
  optind = 0;  // 0: glibc starts a fresh scan (also when called again)
  // Turns off getopt's own messages, so error holds the only report.
  opterr = 0;
  int id = 0;
  // The leading '+' stops option scanning at the first operand, so options placed after INPUT
  // count as extra operands and fail the count check below; 'h' and 'V' are mapped to their long
  // ids.
  while ((id = getopt_long(argc, argv, "+hV", kOptions, nullptr)) != -1) {
    if (id == 'h') id = kHelp;
    if (id == 'V') id = kVersion;
    if (id == '?' || id == ':') {
      // For an unknown long option getopt_long has already moved optind past it, so optind - 1
      // names it.
      const char* text = argv[optind - 1];
      error = std::string(id == ':' ? "missing value for " : "unknown option ") + (text ? text : "");
      return false;
    }
    // Prefixes applyOption's message with the option's long name, e.g. "--margin: invalid value
    // '-3'".
    if (!applyOption(id, optarg, command, error)) {
      error = std::string("--") + optionName(id) + ": " + error;
      return false;
    }
  }
  // Help and version need no paths, so 'sheetcast-convert --help' succeeds on its own.
  if (command.showHelp || command.showVersion) return true;
  // Exactly two operands must remain, INPUT and OUTPUT; one or three fail.
  if (argc - optind != 2) {
    error = "expected INPUT and OUTPUT.pdf";
    return false;
  }
  // Paths are decoded from UTF-8 into the wide strings ConvertCommand holds.
  if (!DecodeUtf8(argv[optind], command.inputPath) || !DecodeUtf8(argv[optind + 1], command.outputPath)) {
    error = "paths must be UTF-8";
    return false;
  }
  return true;
}

// The export-flag lines come from ExportFlagNamesText, so they list exactly the names and numbers
// ParseExportFlags accepts, besides 'default' and 'none'.
std::string UsageText(const char* programName) {
  return std::string("Usage: ") + programName + " [options] INPUT OUTPUT.pdf\n" +
         R"(Converts a drawing into one PDF file with libsheetcast_core.

Pages and scale:
  --layout-scope N        which layouts become pages (default -1):
                            1, 2, ...  the paper layout at that position in tab order
                            0          the model layout
                            -1         the active layout
                            -2         all paper layouts
                            -3         the model layout, then all paper layouts
                            -4         one page per frame block in model space
                                       (blocks named in --frame-config), sized as
                                       the block is drawn; none found: the model
                            -5         one page showing the model's drawing limits
                                       (limits checking on), else the model layout
                            -6         all paper layouts when one of them holds more
                                       than viewports, else the model layout
                            -7         one page per rectangular frame in model space,
                                       in rows from the top; none found: the model
                            -8         one page per rectangular frame, then all paper
                                       layouts
                          frames found but none made a page: the conversion fails
  --scale X               1 (default): each layout's content fitted to its page;
                          below 1: the printable area shrinks by that factor; above 1:
                          the drawing is enlarged by that factor in its plot window
  --margin MM             page margin in millimetres (default 0)
  --paper WxH             paper size in millimetres (default 420x297)
  --inches-as-mm          read paper sizes of inch drawings as millimetres
  --max-paper-area MM2    largest paper area in square millimetres (0: no limit)
Frames:
  --frame-config PATH     frame-block configuration file (layout scope -4)
  --size-block NAME       size-marker block: a reference of it inside a rectangle divides
                          that rectangle's page by the reference's scale (scopes -7, -8)
  --min-rect-size X       smallest width and height of a detected rectangle (0: default)
Appearance:
  --color-policy P        none (default), mono, grayscale or index-to-black
  --lineweight-mode N     1 (default): lines keep their lineweights; 0 or 2: drawn
                          without them (index-to-black needs a mode other than 0)
  --lineweight-scale X    lineweight scale factor in mode 1 (default 1)
  --background N          background colour index 0..255 (default 7)
  --geom-dpi N            vector resolution in dots per inch (default 600)
  --color-dpi N           colour image resolution (default 400)
  --bw-dpi N              monochrome image resolution (default 400)
                          resolutions other than 72, 150, 200, 300, 600 and 1200 become 400
PDF output:
  --export-flags LIST     the PDF export flags, replacing the default set: a comma-separated
                          list of these names, or their sum as a number (decimal or 0x...):
)" + ExportFlagNamesText() +
         R"(                          "default" is the default set ttf-as-geometry,shx-as-geometry,
                          flate,ascii-hex,zoom-to-extents (2822); "none" is 0; the library
                          always adds flate, ascii-hex and embedded-optimized-ttf, and sets
                          zoom-to-extents by --scale
  --searchable-text T     none (default), shx or ttf: text of shape fonts or of TrueType
                          fonts drawn as geometry is also written as invisible, searchable text
  --solid-hatches M       how solid hatches are written (default paths)
  --gradient-hatches M    how gradient hatches are written (default bitmap)
  --pattern-hatches M     carried in the request for pattern hatches (default paths); the
                          library does not read it: pattern lines are always vectors
                          M: bitmap (an image at the colour resolution), drawing, paths
                          or polygons (vector fills and shadings)
Document:
  --title, --author, --subject, --keywords, --creator, --producer TEXT
Output:
  --trace / --no-trace    write the library's trace on standard output (default off)
  --kit-progress          print the drawing kit's own progress lines
  --no-progress           no progress bar on standard error
  -h, --help              this text
  -V, --version           versions of this program and of the library

Exit status: 0 on success; otherwise the library's result code (1 when it does not fit
in an exit status), 2 for a command-line error.
)";
}
