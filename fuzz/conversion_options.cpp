/*
 * Turns the six option bytes of a fuzz input into an ExportParams request: byte 0 picks the layout
 * scope, bytes 1 and 2 toggle export flags, and bytes 3 to 5 are split into bit fields that index
 * small tables of ordinary and extreme values. Every lookup wraps with a modulo, so each byte
 * value maps to some entry. decodeConversionInput applies the four steps in order to a fresh
 * request, and optionBytesForScope builds the scope byte the other way round.
 */
#include "conversion_options.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace conversion_fuzz {
namespace {

using sheetcast::ExportParams;

// Index 0 of every table is the default value, so zero bytes give the default request.
constexpr int kLayoutScopes[] = {-1, 0, 1, 2, 3, -2, -3, -4, -5, -6, -7, -8};

struct PaperSize {
  double width;
  double height;
};
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr PaperSize kPaperSizes[] = {{420.0, 297.0}, {297.0, 210.0}, {210.0, 297.0}, {1.0, 1.0},
                                     {1e6, 1e6},     {3e18, 3e18},   {0.0, -5.0},    {kNaN, 297.0}};
constexpr int kMargins[] = {0, 10, 200, -3};
constexpr double kScales[] = {1.0, 0.5, 2.0, 0.0, -1.0, 1e-9, 1e9, kNaN};
constexpr int kLineweightStyles[] = {1, 0, 2, 7};
constexpr int kBackgrounds[] = {7, 0, 255, 256, 1, 2, 250, -1};
constexpr int kResolutions[] = {600, 72, 1200, 13};

// Only the low 15 bits of bytes 1 and 2 can toggle flags; e.g. bytes 0x01 and 0x80 give 0x8001,
// masked to 0x0001.
constexpr std::uint32_t kKnownFlags = 0x7FFF;

// Takes the field of count bits starting at bit first; e.g. bits(0xB4, 3, 2) = (180 >> 3) & 3 = 22
// & 3 = 2.
std::uint8_t bits(std::uint8_t byte, unsigned first, unsigned count) {
  return static_cast<std::uint8_t>((byte >> first) & ((1u << count) - 1u));
}

// Wraps the index, so pick(kLayoutScopes, 13) takes entry 13 % 12 = 1, which is scope 0.
template <typename T, std::size_t N>
T pick(const T (&table)[N], unsigned index) {
  return table[index % N];
}

void applyLayoutAndFlags(const std::uint8_t* option, ExportParams& params) {
  params.m_layout_scope = pick(kLayoutScopes, option[0]);
  const std::uint32_t toggled = (option[1] | static_cast<std::uint32_t>(option[2]) << 8) & kKnownFlags;
  // XOR against kDefault: a zero toggle keeps the default set, and each set bit flips one default
  // flag on or off.
  params.m_export_flags = static_cast<ExportParams::PDFExportFlags>(ExportParams::kDefault ^ toggled);
}

void applyPaper(std::uint8_t option, ExportParams& params) {
  const PaperSize paper = pick(kPaperSizes, bits(option, 0, 3));
  params.m_paper_width = paper.width;
  params.m_paper_height = paper.height;
  params.m_margin = pick(kMargins, bits(option, 3, 2));
  params.m_treat_inches_as_mm = bits(option, 5, 1) != 0;
  if (bits(option, 6, 1)) params.m_max_paper_area = 62370.0;  // one A4 sheet
  if (bits(option, 7, 1)) params.m_size_block_reference_name = L"SIZE";
}

void applyScaleAndColours(std::uint8_t option, ExportParams& params) {
  params.m_scale = pick(kScales, bits(option, 0, 3));
  params.m_lineweight_style_mode = pick(kLineweightStyles, bits(option, 3, 2));
  params.m_color_policy = static_cast<ExportParams::ColorPolicy>(bits(option, 5, 2));
  if (bits(option, 7, 1)) params.m_min_export_rect_size = 50.0;
}

void applyPageLook(std::uint8_t option, ExportParams& params) {
  params.m_background = pick(kBackgrounds, bits(option, 0, 3));
  // XOR with kPdfPaths makes a zero field give kPdfPaths, as zero bytes must give the default
  // request.
  params.m_solid_hatches_type = static_cast<ExportParams::ExportHatchesType>(bits(option, 3, 2) ^ ExportParams::kPdfPaths);
  params.m_geom_dpi = pick(kResolutions, bits(option, 5, 2));
  if (bits(option, 7, 1)) params.m_lineweight_scale = 1e9;
}

}  // namespace

std::string optionBytesForScope(int layoutScope) {
  std::string bytes(kConversionOptionBytes, '\0');
  for (std::size_t i = 0; i < std::size(kLayoutScopes); ++i) {
    // A scope not in the table leaves byte 0 at zero, which picks -1; e.g. -4 sits at index 7.
    if (kLayoutScopes[i] == layoutScope) bytes[0] = static_cast<char>(i);
  }
  return bytes;
}

ConversionInput decodeConversionInput(const std::uint8_t* data, std::size_t size) {
  ConversionInput input;
  // Too short for the option bytes: the request stays as constructed and every byte is drawing.
  if (size < kConversionOptionBytes) {
    input.drawing = std::string_view(reinterpret_cast<const char*>(data), size);
    return input;
  }
  applyLayoutAndFlags(data, input.params);
  applyPaper(data[3], input.params);
  applyScaleAndColours(data[4], input.params);
  applyPageLook(data[5], input.params);
  // The drawing view points into data, so it is valid only as long as the caller's buffer is.
  input.drawing = std::string_view(reinterpret_cast<const char*>(data) + kConversionOptionBytes,
                                   size - kConversionOptionBytes);
  return input;
}

}  // namespace conversion_fuzz
