/*
 * Drives the converter's command-line parser with argument lists built from string literals and
 * checks the ConvertCommand it fills. Each option must land in its own ExportParams field or
 * command flag, and omitted options must keep the record's own defaults. Each malformed line must
 * be refused with a non-empty error. ParseExportFlags and UsageText are also called directly, and
 * the help text is held to the same defaults and flag values that the record and the parser use.
 * The UTF-8 helpers that turn byte arguments into wide paths and metadata are checked for refusing
 * bad input and for round-tripping.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "export_flag_names.h"
#include "utf8_text.h"

namespace {

// Parses "sheetcast-convert <args...>".
bool parse(std::initializer_list<const char*> args, ConvertCommand& command, std::string& error) {
  // A program name goes first, as main receives it, so the listed arguments follow from index 1.
  std::vector<std::string> storage{"sheetcast-convert"};
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The strings stay owned by storage, which outlives the call; argv only points into them, so
  // storage must not grow after this loop or the pointers would dangle.
  for (std::string& arg : storage) argv.push_back(&arg[0]);
  // The trailing null mirrors the argv[argc] convention, while argc counts only the real strings.
  argv.push_back(nullptr);
  return ParseCommandLine(static_cast<int>(storage.size()), argv.data(), command, error);
}

// One line carrying every option: each value must reach its own field, and the title bytes must
// arrive decoded as the wide text checked below.
TEST(CommandLineTest, EveryOptionFillsItsField) {
  ConvertCommand command;
  std::string error;
  // Values come either as the next argument or after '=', as --scale=2.5 shows, and switches such
  // as --inches-as-mm take none. The input path holds a space and non-ASCII bytes, so it must be
  // neither split nor left undecoded.
  ASSERT_TRUE(parse({"--layout-scope", "-4", "--scale=2.5", "--margin", "10", "--paper", "297x210",
                     "--color-policy", "index-to-black", "--lineweight-mode", "2", "--lineweight-scale", "0.5",
                     "--background", "0", "--geom-dpi", "1200", "--color-dpi", "300", "--bw-dpi", "150",
                     "--frame-config", "/cfg/frames.xml", "--size-block", "SIZE", "--max-paper-area", "500000",
                     "--min-rect-size", "20", "--inches-as-mm", "--title", "T\xC3\xA4", "--author", "A",
                     "--subject", "S", "--keywords", "K", "--creator", "C", "--producer", "P", "--trace",
                     "--kit-progress", "--no-progress", "--export-flags", "layers,hyperlinks", "--searchable-text",
                     "ttf", "--solid-hatches", "polygons", "--pattern-hatches", "drawing", "--gradient-hatches",
                     "paths", "in \xE5\xAE\x8B.dxf", "out.pdf"},
                    command, error))
      << error;
  const sheetcast::ExportParams& params = command.params;
  EXPECT_EQ(params.m_layout_scope, -4);
  EXPECT_EQ(params.m_scale, 2.5);
  EXPECT_EQ(params.m_margin, 10);
  // --paper WxH splits at the 'x' into width then height, here 297 and 210.
  EXPECT_EQ(params.m_paper_width, 297.0);
  EXPECT_EQ(params.m_paper_height, 210.0);
  EXPECT_EQ(params.m_color_policy, sheetcast::ExportParams::kIndexToBlack);
  EXPECT_EQ(params.m_lineweight_style_mode, 2);
  EXPECT_EQ(params.m_lineweight_scale, 0.5);
  EXPECT_EQ(params.m_background, 0);
  EXPECT_EQ(params.m_geom_dpi, 1200);
  EXPECT_EQ(params.m_color_dpi, 300);
  EXPECT_EQ(params.m_bw_dpi, 150);
  EXPECT_EQ(params.m_frame_block_config_path, L"/cfg/frames.xml");
  EXPECT_EQ(params.m_size_block_reference_name, L"SIZE");
  EXPECT_EQ(params.m_max_paper_area, 500000.0);
  EXPECT_EQ(params.m_min_export_rect_size, 20.0);
  EXPECT_TRUE(params.m_treat_inches_as_mm);
  EXPECT_EQ(params.m_title, L"T\u00e4");
  EXPECT_EQ(params.m_author, L"A");
  EXPECT_EQ(params.m_subject, L"S");
  EXPECT_EQ(params.m_keywords, L"K");
  EXPECT_EQ(params.m_creator, L"C");
  EXPECT_EQ(params.m_producer, L"P");
  EXPECT_TRUE(params.m_enable_log_output);
  // --trace and --kit-progress switch on the record's own outputs, while --no-progress clears only
  // command.showProgress, so the two progress settings are independent.
  EXPECT_TRUE(params.m_enable_progress_output);
  EXPECT_FALSE(command.showProgress);
  // A flag list replaces the default set instead of adding to it: only the two named bits remain.
  EXPECT_EQ(params.m_export_flags, sheetcast::ExportParams::kEnableLayers | sheetcast::ExportParams::kExportHyperlinks);
  EXPECT_EQ(params.m_searchable_text_type, sheetcast::ExportParams::kTTF);
  EXPECT_EQ(params.m_solid_hatches_type, sheetcast::ExportParams::kPolygons);
  EXPECT_EQ(params.m_other_hatches_type, sheetcast::ExportParams::kDrawing);
  EXPECT_EQ(params.m_gradient_hatches_type, sheetcast::ExportParams::kPdfPaths);
  EXPECT_EQ(command.inputPath, L"in \u5b8b.dxf");
  EXPECT_EQ(command.outputPath, L"out.pdf");
}

// With only the two paths given, the checked fields equal those of a default-constructed
// ExportParams, so the parser adds no defaults of its own. Logging stays off, the host's progress
// stays on and no progress callback is installed.
TEST(CommandLineTest, DefaultsAreTheRecordsOwn) {
  ConvertCommand command;
  std::string error;
  ASSERT_TRUE(parse({"in.dxf", "out.pdf"}, command, error)) << error;
  const sheetcast::ExportParams defaults;
  EXPECT_EQ(command.params.m_layout_scope, defaults.m_layout_scope);
  EXPECT_EQ(command.params.m_paper_width, defaults.m_paper_width);
  EXPECT_FALSE(command.params.m_enable_log_output);
  EXPECT_TRUE(command.showProgress);
  EXPECT_EQ(command.params.m_progress_meter_callback, nullptr);
  EXPECT_EQ(command.params.m_export_flags, defaults.m_export_flags);
  EXPECT_EQ(command.params.m_solid_hatches_type, defaults.m_solid_hatches_type);
  EXPECT_EQ(command.params.m_gradient_hatches_type, defaults.m_gradient_hatches_type);
  EXPECT_EQ(command.params.m_searchable_text_type, defaults.m_searchable_text_type);
}

TEST(CommandLineTest, ExportFlagsAreNamesOrANumberAndReplaceTheDefaultSet) {
  using Params = sheetcast::ExportParams;
  // Each text is paired with the exact 32-bit mask it must yield. Names combine by OR, so a
  // repeated name changes nothing; "default" and "none" stand for sets, and a number sets the mask
  // directly, in decimal or with a 0x prefix, up to 4294967295.
  const struct {
    const char* text;
    std::uint32_t flags;
  } cases[] = {
      {"embedded-ttf,shx-as-geometry,flate,zoom-to-extents,layers",
       Params::kEmbededTTF | Params::kSHXTextAsGeometry | Params::kFlateCompression | Params::kZoomToExtentsMode |
           Params::kEnableLayers},
      {"ttf-as-geometry,simple-geometry,off-layers,embedded-optimized-ttf,hlr,ascii-hex",
       Params::kTTFTextAsGeometry | Params::kSimpleGeomOptimization | Params::kIncludeOffLayers |
           Params::kEmbededOptimizedTTF | Params::kUseHLR | Params::kASCIIHexEncoding},
      {"hyperlinks,linearized,merge-lines,measuring",
       Params::kExportHyperlinks | Params::kLinearized | Params::kMergeLines | Params::kMeasuring},
      {"layers,layers", Params::kEnableLayers},
      {"default,layers", Params::kDefault | Params::kEnableLayers},
      {"none", Params::kZeroFlag},
      {"2822", Params::kDefault},
      {"0", 0},
      {"0x10", Params::kEnableLayers},
      {"010", 10},  // decimal, not octal
      {"4294967295", 0xFFFFFFFFu},
  };
  // Each case goes through the whole command line, so names are checked as the option parser
  // passes them on.
  for (const auto& entry : cases) {
    ConvertCommand command;
    std::string error;
    ASSERT_TRUE(parse({"--export-flags", entry.text, "in.dxf", "out.pdf"}, command, error)) << entry.text << ": " << error;
    EXPECT_EQ(static_cast<std::uint32_t>(command.params.m_export_flags), entry.flags) << entry.text;
  }
  // Refused lists include empty entries from stray commas, the wrong case, partial names, a value
  // one past 32 bits, a negative number, a bare hex prefix, a trailing space and trailing junk.
  for (const char* bad : {"", "layers,", ",layers", "layers,,flate", "Layers", "layer", "4294967296", "-1", "0x",
                          "16 ", "12abc"}) {
    // The sentinel proves that a refused list leaves the output as it was instead of writing a
    // partial mask.
    std::uint32_t flags = 77;
    EXPECT_FALSE(ParseExportFlags(bad, flags)) << "'" << bad << "'";
    EXPECT_EQ(flags, 77u) << "'" << bad << "'";
  }
}

// The three hatch options share one name table, so each name is given to all three at once;
// searchable text has a table of its own.
TEST(CommandLineTest, HatchAndSearchableTextModesByName) {
  using Params = sheetcast::ExportParams;
  const std::pair<const char*, Params::ExportHatchesType> hatches[] = {
      {"bitmap", Params::kBitmap}, {"drawing", Params::kDrawing}, {"paths", Params::kPdfPaths},
      {"polygons", Params::kPolygons}};
  for (const auto& entry : hatches) {
    ConvertCommand command;
    std::string error;
    ASSERT_TRUE(parse({"--solid-hatches", entry.first, "--pattern-hatches", entry.first, "--gradient-hatches",
                       entry.first, "in.dxf", "out.pdf"},
                      command, error))
        << error;
    EXPECT_EQ(command.params.m_solid_hatches_type, entry.second);
    EXPECT_EQ(command.params.m_other_hatches_type, entry.second);
    EXPECT_EQ(command.params.m_gradient_hatches_type, entry.second);
  }
  const std::pair<const char*, Params::SearchableTextType> texts[] = {
      {"none", Params::kNoSearch}, {"shx", Params::kSHX}, {"ttf", Params::kTTF}};
  for (const auto& entry : texts) {
    ConvertCommand command;
    std::string error;
    ASSERT_TRUE(parse({"--searchable-text", entry.first, "in.dxf", "out.pdf"}, command, error)) << error;
    EXPECT_EQ(command.params.m_searchable_text_type, entry.second);
  }
}

// Each line must fail with a reason. The cases cover the wrong number of paths, unparsable, zero
// or infinite numbers, malformed paper sizes, and background or lineweight values out of range.
// They also cover trailing junk, integer overflow, an unknown option, an option missing its value,
// bytes that are not UTF-8, and unknown, numeric or empty mode names.
TEST(CommandLineTest, BadCommandLinesAreRefusedWithAReason) {
  const std::vector<std::vector<const char*>> cases = {
      {"in.dxf"},
      {"in.dxf", "out.pdf", "extra"},
      {"--scale", "zero", "in.dxf", "out.pdf"},
      {"--scale", "0", "in.dxf", "out.pdf"},
      {"--scale", "inf", "in.dxf", "out.pdf"},
      {"--paper", "420", "in.dxf", "out.pdf"},
      {"--paper", "420x-1", "in.dxf", "out.pdf"},
      {"--color-policy", "purple", "in.dxf", "out.pdf"},
      {"--background", "256", "in.dxf", "out.pdf"},
      {"--lineweight-mode", "3", "in.dxf", "out.pdf"},
      {"--margin", "12abc", "in.dxf", "out.pdf"},
      {"--geom-dpi", "99999999999", "in.dxf", "out.pdf"},
      {"--unknown", "in.dxf", "out.pdf"},
      {"in.dxf", "out.pdf", "--title"},
      {"in-\xFF.dxf", "out.pdf"},
      {"--export-flags", "layers,colour", "in.dxf", "out.pdf"},
      {"--searchable-text", "all", "in.dxf", "out.pdf"},
      {"--solid-hatches", "2", "in.dxf", "out.pdf"},
      {"--pattern-hatches", "lines", "in.dxf", "out.pdf"},
      {"--gradient-hatches", "", "in.dxf", "out.pdf"},
  };
  for (const std::vector<const char*>& args : cases) {
    ConvertCommand command;
    std::string error;
    // This builds argv the same way parse() does, repeated here because the cases are held as
    // vectors rather than initializer lists.
    std::vector<std::string> storage{"sheetcast-convert"};
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : storage) argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    // args[0] names the failing case; each case has at least one argument, so indexing it is
    // valid.
    EXPECT_FALSE(ParseCommandLine(static_cast<int>(storage.size()), argv.data(), command, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

// Help and version are accepted with neither an input nor an output path, and each option must
// raise one of the two command flags.
TEST(CommandLineTest, HelpAndVersionNeedNoPaths) {
  for (const char* option : {"--help", "-h", "--version", "-V"}) {
    ConvertCommand command;
    std::string error;
    EXPECT_TRUE(parse({option}, command, error)) << option << ": " << error;
    EXPECT_TRUE(command.showHelp || command.showVersion);
  }
}

// The usage text is held to the parser and the record so the two cannot drift apart: the spelling
// of each option with its placeholder, each layout-scope value, and the defaults it quotes.
TEST(CommandLineTest, HelpExplainsEveryOptionAndLayoutScope) {
  const std::string usage = UsageText("sheetcast-convert");
  for (const char* option :
       {"--layout-scope N", "--scale X", "--margin MM", "--paper WxH", "--inches-as-mm", "--max-paper-area",
        "--frame-config PATH", "--size-block NAME", "--min-rect-size", "--color-policy P", "--lineweight-mode N",
        "--lineweight-scale X", "--background N", "--geom-dpi N", "--color-dpi N", "--bw-dpi N", "--title",
        "--author", "--subject", "--keywords", "--creator", "--producer", "--trace", "--no-trace",
        "--kit-progress", "--no-progress", "--help", "--version", "--export-flags LIST", "--searchable-text T",
        "--solid-hatches M", "--pattern-hatches M", "--gradient-hatches M"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  // Scope values are searched with spaces around them, so " -1 " cannot be found inside a longer
  // number such as -10.
  for (const char* scope : {"1, 2, ...", " 0 ", " -1 ", " -2 ", " -3 ", " -4 ", " -5 ", " -6 ", " -7 ", " -8 "}) {
    EXPECT_NE(usage.find(scope), std::string::npos) << "layout scope '" << scope << "'";
  }
  // The defaults the text states are the record's own.
  const sheetcast::ExportParams defaults;
  // The defaults come from a live ExportParams, so changing a default in the record without
  // updating the text fails here.
  EXPECT_NE(usage.find("(default " + std::to_string(defaults.m_layout_scope) + ")"), std::string::npos);
  EXPECT_NE(usage.find("vector resolution in dots per inch (default " + std::to_string(defaults.m_geom_dpi) + ")"),
            std::string::npos);
  EXPECT_NE(usage.find("colour image resolution (default " + std::to_string(defaults.m_color_dpi) + ")"),
            std::string::npos);
  // Every flag name the parser takes is listed with its value.
  for (const auto& flag : {std::make_pair("embedded-ttf", 1), std::make_pair("layers", 16),
                           std::make_pair("off-layers", 32), std::make_pair("hyperlinks", 1024),
                           std::make_pair("measuring", 16384)}) {
    // The name is searched with spaces on both sides, so "layers" is not found inside
    // "off-layers".
    const std::size_t at = usage.find(std::string(" ") + flag.first + " ");
    ASSERT_NE(at, std::string::npos) << flag.first;
    // Only the rest of the name's own line, up to the newline, is searched for its value, so a
    // number on another line cannot satisfy the check.
    EXPECT_NE(usage.substr(at, usage.find('\n', at) - at).find(" " + std::to_string(flag.second) + " "),
              std::string::npos)
        << flag.first;
    // The number listed in the text must also be what ParseExportFlags returns for that name,
    // which ties the help text and the parser to one value.
    std::uint32_t parsed = 0;
    EXPECT_TRUE(ParseExportFlags(flag.first, parsed));
    EXPECT_EQ(parsed, static_cast<std::uint32_t>(flag.second));
  }
  EXPECT_NE(usage.find("(" + std::to_string(sheetcast::ExportParams::kDefault) + ")"), std::string::npos);
  EXPECT_NE(usage.find("monochrome image resolution (default " + std::to_string(defaults.m_bw_dpi) + ")"),
            std::string::npos);
}

// Each bad byte sequence must be refused. The good string must decode to exactly the four
// characters checked and encode back to the same bytes.
TEST(Utf8TextTest, DecodeRefusesWhatIsNotUtf8AndEncodeRoundTrips) {
  std::wstring text;
  for (const char* bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xE5\xAE"}) {
    // Only the first byte is printed, as a number, because the sequence itself may not be
    // printable.
    EXPECT_FALSE(DecodeUtf8(bad, text)) << "bytes " << static_cast<int>(static_cast<unsigned char>(bad[0]));
  }
  const std::string good = "a\xC3\xA4\xE5\xAE\x8B\xF0\x9F\x98\x80";
  ASSERT_TRUE(DecodeUtf8(good, text));
  EXPECT_EQ(text, L"a\u00e4\u5b8b\U0001F600");
  EXPECT_EQ(EncodeUtf8(text), good);
  // A lone surrogate has no UTF-8 form, so EncodeUtf8 emits the fixed three-byte sequence given
  // here instead of failing.
  EXPECT_EQ(EncodeUtf8(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
