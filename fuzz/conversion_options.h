#pragma once
// The first bytes of a conversion fuzz input choose the request: layout scope, export flags,
// paper, scale, margins, colours and switches; the rest is the drawing. Every byte value gives a
// request, and option bytes of zero give the default request, so any drawing file prefixed with
// kConversionOptionBytes zero bytes is an input that converts it as a host would by default.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "export_params.h"

namespace conversion_fuzz {

constexpr std::size_t kConversionOptionBytes = 6;

struct ConversionInput {
  sheetcast::ExportParams params;
  std::string_view drawing;
};

// Option bytes that choose layoutScope (-8 to 3) and the default for everything else.
std::string optionBytesForScope(int layoutScope);

// Splits data into the request its option bytes choose and the drawing after them; an input
// shorter than the option bytes gives the default request with that input as the drawing.
ConversionInput decodeConversionInput(const std::uint8_t* data, std::size_t size);

}  // namespace conversion_fuzz
