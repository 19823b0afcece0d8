#!/bin/sh
# The shared library's exported symbols (defined dynamic symbols with global or weak binding,
# upper-case types in nm's listing) must be exactly its four entry points. Lower-case entries of
# the dynamic table are local: the version script keeps them out of the dynamic linker's reach.
set -eu
library="$1"
expected='Sheetcast_ExportPdfWithParams
Sheetcast_GetVersion
sheetcast::ExportPdfWithParams(wchar_t const*, wchar_t const*, sheetcast::ExportParams const&)
sheetcast::GetSheetcastCoreVersion()'
listing=$(nm -D --defined-only "$library")
actual=$(printf '%s\n' "$listing" | awk '$2 ~ /^[A-Z]$/ { print $3 }' | c++filt | sort)
if [ "$actual" != "$(printf '%s\n' "$expected" | sort)" ]; then
  echo "exported symbols of $library:" >&2
  printf '%s\n' "$actual" >&2
  exit 1
fi
# The two plain names are unmangled functions.
printf '%s\n' "$listing" | grep -q ' T Sheetcast_ExportPdfWithParams$'
printf '%s\n' "$listing" | grep -q ' T Sheetcast_GetVersion$'
echo "exports: OK"
