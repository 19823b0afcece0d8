#!/bin/sh
# The shared library's defined dynamic symbols must be exactly its four entry points.
set -eu
library="$1"
expected='Sheetcast_ExportPdfWithParams
Sheetcast_GetVersion
sheetcast::ExportPdfWithParams(wchar_t const*, wchar_t const*, sheetcast::ExportParams const&)
sheetcast::GetSheetcastCoreVersion()'
actual=$(nm -D --defined-only --demangle "$library" | awk '{ $1 = ""; $2 = ""; sub(/^  /, ""); print }' | sort)
if [ "$actual" != "$(printf '%s\n' "$expected" | sort)" ]; then
  echo "exported symbols of $library:" >&2
  printf '%s\n' "$actual" >&2
  exit 1
fi
# The two unmangled names are plain functions.
nm -D --defined-only "$library" | grep -q ' T Sheetcast_ExportPdfWithParams$'
nm -D --defined-only "$library" | grep -q ' T Sheetcast_GetVersion$'
echo "exports: OK"
