#!/bin/sh
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) and runs
# each for a bounded time: the DXF reader on the reader fixtures, the DWG reader on the small R14
# to 2018 sample drawings of ../shared/dwg/samples (skipped with a message when missing), and the
# whole conversion on the hostile drawings of the conversion tests and a few reader fixtures, and
# the shape-font reader on fonts compiled by the tests' shape compiler.
#   scripts/fuzz-smoke.sh [seconds per reader target, default 45] [build directory]
#                         [seconds of the conversion target, default 30]
#                         [seconds of the shape-font target, default 20]
# The build directory defaults to $SHEETCAST_BUILD_ROOT/fuzz, else <repo>/build-fuzz; the build
# uses $SHEETCAST_JOBS (else 4) jobs.
# Exit status: 0 when the run found nothing, else non-zero (the crash input is kept in the
# build directory).
set -eu
seconds=${1:-45}
conversion_seconds=${3:-30}
shape_font_seconds=${4:-20}
repo=$(cd "$(dirname "$0")/.." && pwd)
if [ -n "${SHEETCAST_BUILD_ROOT:-}" ]; then
  build=${2:-$SHEETCAST_BUILD_ROOT/fuzz}
else
  build=${2:-$repo/build-fuzz}
fi
jobs=${SHEETCAST_JOBS:-4}
mkdir -p "$build"

cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" \
  -DSHEETCAST_SANITIZE=ON -DSHEETCAST_BUILD_FUZZERS=ON \
  -DSHEETCAST_BUILD_TESTS=OFF -DSHEETCAST_BUILD_BENCHMARKS=OFF >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j"$jobs" --target dxf_reader_fuzzer dwg_reader_fuzzer conversion_fuzzer conversion_seed_writer \
  shape_font_fuzzer shape_font_seed_writer

# Runs one target for the given seconds on a scratch corpus: new inputs the run finds go there,
# the committed seeds stay untouched. An input that runs over 10 s is a finding (each hostile
# drawing of the conversion tests ran for minutes or for ever before the work was bounded).
run_fuzzer() {
  name=$1
  corpus=$2
  run_seconds=$3
  fuzzer=$(find "$build" -name "$name" -type f -perm -u+x | head -n 1)
  (cd "$build" &&
    ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$fuzzer" -max_total_time="$run_seconds" -rss_limit_mb=2048 -timeout=10 -max_len=262144 \
      -print_final_stats=1 "$corpus")
}

dxf_corpus="$build/fuzz-corpus"
mkdir -p "$dxf_corpus"
cp "$repo"/kit/tests/reader/fixtures/*.dxf "$dxf_corpus"/
run_fuzzer dxf_reader_fuzzer "$dxf_corpus" "$seconds"

dwg_corpus="$build/fuzz-corpus-dwg"
mkdir -p "$dwg_corpus"
samples="$repo/../shared/dwg/samples"
if [ -d "$samples" ]; then
  for sample in "$samples"/libredwg_2000_*.dwg "$samples"/libredwg_r14_*.dwg "$samples"/libredwg_20[01][0-9]_*.dwg; do
    [ -f "$sample" ] && cp "$sample" "$dwg_corpus"/
  done
else
  echo "fuzz-smoke: $samples missing, the DWG reader is fuzzed without seed drawings"
fi
run_fuzzer dwg_reader_fuzzer "$dwg_corpus" "$seconds"

conversion_corpus="$build/fuzz-corpus-conversion"
mkdir -p "$conversion_corpus"
fixtures="$repo/kit/tests/reader/fixtures"
seed_writer=$(find "$build" -name conversion_seed_writer -type f -perm -u+x | head -n 1)
"$seed_writer" "$conversion_corpus" "$repo/samples/sample_drawing.dxf" \
  "$fixtures"/model_basic.dxf "$fixtures"/blocks_nested.dxf "$fixtures"/hatch_edges.dxf \
  "$fixtures"/layouts_r2000.dxf "$fixtures"/layouts_r12_binary.dxf "$fixtures"/text_styles.dxf \
  "$fixtures"/frames_six_polylines.dxf "$fixtures"/xclip.dxf
run_fuzzer conversion_fuzzer "$conversion_corpus" "$conversion_seconds"

shape_font_corpus="$build/fuzz-corpus-shape-fonts"
mkdir -p "$shape_font_corpus"
shape_seed_writer=$(find "$build" -name shape_font_seed_writer -type f -perm -u+x | head -n 1)
"$shape_seed_writer" "$shape_font_corpus"
run_fuzzer shape_font_fuzzer "$shape_font_corpus" "$shape_font_seconds"
