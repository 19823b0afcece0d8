#!/bin/sh
# Benchmark (not a test): a model space of 500 drawn frames (25 columns, 20 rows, each holding a
# few lines and a circle) converted to 500 pages (layout scope -7), against the same drawing
# printed as one model page (scope 0). Prints CPU and wall time and peak memory of each conversion.
#
#   bench/frame_pages_bench.sh [BUILD_DIR]     (default: build)
# Needs /usr/bin/python3 with python3-ezdxf and /usr/bin/time.
set -eu
build=${1:-build}
convert="$build/bin/sheetcast-convert"
work=$(mktemp -d /tmp/sheetcast_frame_bench_XXXXXX)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 - "$work/frames500.dxf" <<'PY'
import sys
import ezdxf
doc = ezdxf.new("R2018")
msp = doc.modelspace()
width, height, gap = 420, 297, 30
for row in range(20):
    for column in range(25):
        x, y = column * (width + gap), row * (height + gap)
        msp.add_lwpolyline([(x, y), (x + width, y), (x + width, y + height), (x, y + height)],
                           close=True)
        for i in range(5):
            msp.add_line((x + 20, y + 20 + i * 40), (x + width - 20, y + 30 + i * 40))
        msp.add_circle((x + width / 2, y + height / 2), 50)
doc.saveas(sys.argv[1])
PY

run() {
  label=$1
  shift
  /usr/bin/time -f "$label: %U s user, %S s system, %e s wall, peak %M KiB" "$convert" --no-progress "$@" \
    "$work/frames500.dxf" "$work/out.pdf" > /dev/null
  pdfinfo "$work/out.pdf" 2> /dev/null | grep '^Pages:' || true
}
run "one model page (scope 0)" --layout-scope 0
run "500 frame pages (scope -7)" --layout-scope -7
