#!/bin/sh
# sheetcast-convert on the sample drawing and the reader's fixtures: every conversion exits 0 and
# writes a valid PDF with the expected number of pages; failures exit non-zero and say why.
# Usage: convert_end_to_end.sh CONVERTER SAMPLE FIXTURE_DIR OUTPUT_DIR
# SHEETCAST_EMULATOR, when set, is the command that runs the converter (a cross build's emulator).
set -u
program="$1"
sample="$2"
fixtures="$3"
out="$4"
rm -rf "$out"
mkdir -p "$out"
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

converter() { ${SHEETCAST_EMULATOR:-} "$program" "$@"; }

pages_of() { pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ { print $2 }'; }

# expect_pages NAME PAGES INPUT [OPTIONS...]
expect_pages() {
  name="$1"
  pages="$2"
  input="$3"
  shift 3
  pdf="$out/$name.pdf"
  if ! converter --no-progress "$@" "$input" "$pdf" 2>"$out/$name.err"; then
    fail "$name: exit status $? ($(cat "$out/$name.err"))"
    return
  fi
  qpdf --check "$pdf" >/dev/null 2>&1 || fail "$name: qpdf --check refuses $pdf"
  actual=$(pages_of "$pdf")
  [ "$actual" = "$pages" ] || fail "$name: $actual pages, expected $pages"
}

# expect_failure NAME STATUS MESSAGE INPUT OUTPUT [OPTIONS...]
expect_failure() {
  name="$1"
  status="$2"
  message="$3"
  input="$4"
  output="$5"
  shift 5
  converter --no-progress "$@" "$input" "$output" 2>"$out/$name.err"
  actual=$?
  [ "$actual" = "$status" ] || fail "$name: exit status $actual, expected $status"
  grep -q -- "$message" "$out/$name.err" || fail "$name: no '$message' in: $(cat "$out/$name.err")"
}

expect_pages sample 1 "$sample"
expect_pages sample_a4_mono 1 "$sample" --paper 297x210 --color-policy mono --title "Sample" --margin 10
# Every reader fixture converts, one page per layout the library hands to the exporter (its
# trace names the count): one with the default scope, several with scopes -2 and -3.
# expect_layout_pages NAME MINIMUM INPUT [OPTIONS...]
expect_layout_pages() {
  name="$1"
  minimum="$2"
  input="$3"
  shift 3
  if ! converter --no-progress --trace "$@" "$input" "$out/$name.pdf" >"$out/$name.trace" 2>"$out/$name.err"; then
    fail "$name: exit status $? ($(cat "$out/$name.err"))"
    return
  fi
  qpdf --check "$out/$name.pdf" >/dev/null 2>&1 || fail "$name: qpdf --check refuses $out/$name.pdf"
  handed=$(sed -n 's/.*performExport: start, split=0, layoutCount=\([0-9]*\),.*/\1/p' "$out/$name.trace")
  actual=$(pages_of "$out/$name.pdf")
  [ -n "$handed" ] && [ "$handed" -ge "$minimum" ] || fail "$name: layoutCount '$handed' in the trace"
  [ "$actual" = "$handed" ] || fail "$name: $actual pages for $handed layouts"
}

for fixture in "$fixtures"/*.dxf; do
  name=$(basename "$fixture" .dxf)
  expect_pages "$name" 1 "$fixture"
  expect_layout_pages "${name}_all" 1 "$fixture" --layout-scope -3
done
expect_pages layouts_r2000_model 1 "$fixtures/layouts_r2000.dxf" --layout-scope 0
expect_layout_pages layouts_r2000_paper 2 "$fixtures/layouts_r2000.dxf" --layout-scope -2
expect_layout_pages layouts_r2000_every 2 "$fixtures/layouts_r2000.dxf" --layout-scope -3

# The document texts reach the PDF.
expect_pages titled 1 "$sample" --title "Plan 7" --author "Sheetcast tests"
pdfinfo "$out/titled.pdf" | grep -q '^Title: *Plan 7$' || fail "titled: no title in the PDF information"

# The request's PDF flags reach the writer: layers as optional content groups (off layers
# included, hidden), hyperlinks as link annotations that open only safe addresses.
expect_pages layers 1 "$fixtures/colors_lineweights.dxf" --export-flags default,layers,off-layers
qpdf --qdf --object-streams=disable "$out/layers.pdf" "$out/layers.qdf" >/dev/null 2>&1
grep -a -q '/OCProperties' "$out/layers.qdf" || fail "layers: no optional content in the PDF"
grep -a -A1 '/OFF \[' "$out/layers.qdf" | grep -a -q ' 0 R' || fail "layers: no hidden group for the off layer"
expect_pages links 1 "$fixtures/hyperlinks.dxf" --layout-scope 0 --export-flags 3846
qpdf --qdf --object-streams=disable "$out/links.pdf" "$out/links.qdf" >/dev/null 2>&1
grep -a -q '/URI (https://example.com/walls%20plan#view1)' "$out/links.qdf" || fail "links: no https link"
grep -a -q '/URI (file:' "$out/links.qdf" && fail "links: a file address became an action"
grep -a -q '/Contents (file:///etc/passwd)' "$out/links.qdf" || fail "links: the file address is not shown"

# Failures: the library's code as exit status and a line that names it.
expect_failure missing 57 "failed with code 57" "$out/missing.dxf" "$out/missing.pdf"
printf 'not a drawing\n' >"$out/text.dxf"
expect_failure not_a_drawing 57 "failed with code 57" "$out/text.dxf" "$out/text.pdf"
cp "$sample" "$out/same.dxf"
expect_failure same_file 5 "failed with code 5" "$out/same.dxf" "$out/same.dxf"
cmp -s "$sample" "$out/same.dxf" || fail "same_file: the drawing was changed"
expect_failure no_directory 1 "failed with code 1004" "$sample" "$out/no/such/dir/x.pdf"
converter "$sample" 2>"$out/usage.err"
[ $? = 2 ] && grep -q "expected INPUT and OUTPUT.pdf" "$out/usage.err" || fail "usage: $(cat "$out/usage.err")"
expect_failure bad_option 2 "invalid value" "$sample" "$out/x.pdf" --color-policy purple

# The progress bar writes plain lines when standard error is not a terminal.
converter "$sample" "$out/progress.pdf" 2>"$out/progress.err" || fail "progress: conversion failed"
grep -q '^\[100%\]' "$out/progress.err" || fail "progress: no 100% line in $(cat "$out/progress.err")"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "end to end: OK"
