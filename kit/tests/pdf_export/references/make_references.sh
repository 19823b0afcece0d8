#!/bin/sh
# Makes the reference pictures of the fixture drawings: each listed drawing is exported with
# pdf_fixture_export (every layout, own paper, zoomed to extents) and every page rendered by
# pdftoppm at 40 dpi. Look at the pictures once by eye before committing them.
#
#   make_references.sh <path to pdf_fixture_export>
set -eu
tool=$1
here=$(cd "$(dirname "$0")" && pwd)
fixtures="$here/../../reader/fixtures"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for name in $(cat "$here/fixtures.txt"); do
  "$tool" "$fixtures/$name.dxf" "$work/$name.pdf"
  rm -f "$here/$name"-*.png
  pdftoppm -r 40 -png "$work/$name.pdf" "$here/$name"
done
ls -l "$here"/*.png
