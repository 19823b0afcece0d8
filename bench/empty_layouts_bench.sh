#!/bin/sh
# Benchmark (not a test): drawings of 1,000, 16,000 and 65,534 empty paper layouts (with the
# drawing's own Layout1: up to 65,535, the reader's limit) converted with layout scope -2, one
# blank page each. Prints CPU time, wall time and peak memory of each conversion.
#
#   bench/empty_layouts_bench.sh [BUILD_DIR] [COUNTS...]   (default: build 1000 16000 65534)
# Needs /usr/bin/python3 with python3-ezdxf, /usr/bin/time and pdfinfo.
set -eu
build=${1:-build}
[ $# -gt 0 ] && shift
counts=${*:-1000 16000 65534}
convert="$build/bin/sheetcast-convert"
work=$(mktemp -d /tmp/sheetcast_layouts_bench_XXXXXX)
trap 'rm -rf "$work"' EXIT

# ezdxf makes one layout "Sheet1"; its block record, block and layout records are copied with
# new handles for Sheet2..SheetN (ezdxf alone takes minutes for thousands of layouts).
/usr/bin/python3 - "$work" $counts <<'PY'
import sys
import ezdxf
work, counts = sys.argv[1], [int(n) for n in sys.argv[2:]]
doc = ezdxf.new("R2018")
doc.layouts.new("Sheet1")
doc.saveas(work + "/template.dxf")
lines = open(work + "/template.dxf").read().split("\n")
pairs = [(lines[i].strip(), lines[i + 1]) for i in range(0, len(lines) - 1, 2)]
records = []
for pair in pairs:
    if pair[0] == "0" or not records:
        records.append([pair])
    else:
        records[-1].append(pair)

def replaced(record, code, value, nth=0):
    copy, seen = list(record), 0
    for i, (c, _) in enumerate(copy):
        if c == code:
            if seen == nth:
                copy[i] = (c, value)
                return copy
            seen += 1
    raise KeyError(code)

def handle(k, part):
    return "%X" % (0x200000 + 4 * k + part)

for count in counts:
    extra = range(1, count)  # Sheet(k+1) on *Paper_Space{k}
    out = []
    for index, record in enumerate(records):
        record = list(record)
        kind = record[0][1]
        if kind == "DICTIONARY" and ("3", "Sheet1") in record:
            at = record.index(("3", "Sheet1")) + 2
            record[at:at] = [p for k in extra for p in (("3", "Sheet%d" % (k + 1)), ("350", handle(k, 3)))]
        if kind == "SECTION":
            record = [("5", "FFFFFF") if i > 0 and record[i - 1] == ("9", "$HANDSEED") else p
                      for i, p in enumerate(record)]
        out.append(record)
        if kind == "BLOCK_RECORD" and ("2", "*Paper_Space0") in record:
            for k in extra:
                r = replaced(record, "5", handle(k, 0))
                r = replaced(r, "2", "*Paper_Space%d" % k)
                out.append(replaced(r, "340", handle(k, 3)))
        if kind == "ENDBLK" and ("2", "*Paper_Space0") in records[index - 1]:
            block = records[index - 1]
            for k in extra:
                b = replaced(block, "5", handle(k, 1))
                b = replaced(b, "330", handle(k, 0))
                b = replaced(b, "2", "*Paper_Space%d" % k)
                out.append(replaced(b, "3", "*Paper_Space%d" % k))
                out.append(replaced(replaced(record, "5", handle(k, 2)), "330", handle(k, 0)))
        if kind == "LAYOUT" and ("1", "Sheet1") in record:
            owner = max(i for i, (c, _) in enumerate(record) if c == "330")
            for k in extra:
                r = replaced(record, "5", handle(k, 3))
                r = replaced(r, "1", "Sheet%d" % (k + 1), 1)
                r = replaced(r, "71", str(k + 2))
                r[owner] = ("330", handle(k, 0))
                out.append(r)
    with open("%s/layouts%d.dxf" % (work, count), "w") as f:
        for record in out:
            for code, value in record:
                f.write("%3s\n%s\n" % (code, value))
PY

for count in $counts; do
  /usr/bin/time -f "$count empty layouts: %U s user, %S s system, %e s wall, peak %M KiB" "$convert" --no-progress \
    --layout-scope -2 "$work/layouts$count.dxf" "$work/out.pdf" > /dev/null
  pdfinfo "$work/out.pdf" 2> /dev/null | grep '^Pages:' || true
done
