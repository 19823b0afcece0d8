#!/usr/bin/env bash
# Builds libsheetcast_core and sheetcast-convert, then converts the sample drawing shipped with
# the project: samples/sample_drawing.dxf -> out/sample_drawing.pdf.
#   scripts/convert-sample.sh [INPUT [OUTPUT.pdf]]
# SHEETCAST_BUILD_DIR (default: build) and SHEETCAST_JOBS (default: all cores) tune the build.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${SHEETCAST_BUILD_DIR:-$root/build}
jobs=${SHEETCAST_JOBS:-$(nproc)}
input=${1:-$root/samples/sample_drawing.dxf}
output=${2:-$root/out/sample_drawing.pdf}

cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" -j"$jobs" --target sheetcast-convert

mkdir -p "$(dirname "$output")"
"$build_dir/bin/sheetcast-convert" "$input" "$output"
if command -v pdfinfo >/dev/null; then
  pdfinfo "$output" | grep -E '^(Pages|Page size):'
fi
