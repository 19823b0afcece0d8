#!/usr/bin/env bash
# Installs the built library into a temporary prefix, builds a small host program against the
# installed files (once through find_package, once through pkg-config), converts a drawing with
# it and with the installed sheetcast-convert, then builds the Debian packages and checks what
# they hold and depend on.
#   install_test.sh BUILD_DIR CONSUMER_SOURCE_DIR DRAWING CXX_COMPILER LIBDIR [TOOLCHAIN_FILE [EMULATOR...]]
set -euo pipefail

build_dir=$1
consumer_source=$2
drawing=$3
cxx=$4
libdir=$5
toolchain=${6:-}
shift $(( $# < 6 ? $# : 6 ))
emulator=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() { echo "install test: $*" >&2; exit 1; }
expect_file() { [[ -e $1 || -L $1 ]] || fail "missing after install: ${1#$prefix/}"; }

check_pdf() {
  local pdf=$1
  [[ -s $pdf ]] || fail "no PDF written: $pdf"
  head -c 5 "$pdf" | grep -q '%PDF-' || fail "not a PDF: $pdf"
  if command -v pdfinfo >/dev/null; then
    pdfinfo "$pdf" | grep -Eq '^Pages: +[1-9]' || fail "PDF without pages: $pdf"
  fi
}

echo "--- install into $prefix"
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install failed"; }
private_dir=$prefix/$libdir/sheetcast_core
for path in \
    "$private_dir"/libsheetcast_core.so.1.* "$private_dir/libsheetcast_core.so.1" \
    "$private_dir/Fonts/font_mapping.json" "$private_dir/Fonts/adinit.dat" "$private_dir/PlotStyles" \
    "$prefix/$libdir/libsheetcast_core.so.1" "$prefix/$libdir/libsheetcast_core.so" \
    "$prefix/include/sheetcast_core/sheetcast_api.h" "$prefix/include/sheetcast_core/export_params.h" \
    "$prefix/$libdir/cmake/sheetcast_core/sheetcast_core-config.cmake" \
    "$prefix/$libdir/pkgconfig/sheetcast_core.pc" "$prefix/bin/sheetcast-convert"; do
  expect_file "$path"
done
# The fonts the map names are links to the system's font packages, not copies.
[[ -n $(find "$private_dir/Fonts" -type l -name '*.ttf' -print -quit) ]] || fail "Fonts links no system font"

echo "--- host built with find_package"
toolchain_args=()
[[ -n $toolchain ]] && toolchain_args=(-DCMAKE_TOOLCHAIN_FILE="$toolchain")
cmake -S "$consumer_source" -B "$work/consumer" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_PREFIX_PATH="$prefix" "${toolchain_args[@]}" >"$work/consumer.log" 2>&1 ||
  { cat "$work/consumer.log"; fail "configuring the host against the package failed"; }
cmake --build "$work/consumer" >>"$work/consumer.log" 2>&1 || { cat "$work/consumer.log"; fail "building the host failed"; }
"${emulator[@]}" "$work/consumer/convert_drawing" "$drawing" "$work/find_package.pdf"
check_pdf "$work/find_package.pdf"

echo "--- host built with pkg-config"
machine_flags=()
[[ -n $toolchain ]] && machine_flags=(-m32)
read -r -a pkg_flags <<<"$(PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig pkg-config --cflags --libs sheetcast_core)"
"$cxx" "${machine_flags[@]}" -std=c++17 "$consumer_source/convert_drawing.cpp" "${pkg_flags[@]}" \
  -Wl,-rpath,"$prefix/$libdir" -o "$work/pkg_config_host"
"${emulator[@]}" "$work/pkg_config_host" "$drawing" "$work/pkg_config.pdf"
check_pdf "$work/pkg_config.pdf"

echo "--- installed sheetcast-convert"
"${emulator[@]}" "$prefix/bin/sheetcast-convert" --no-progress "$drawing" "$work/host.pdf" >/dev/null
check_pdf "$work/host.pdf"

echo "--- Debian packages"
command -v dpkg-deb >/dev/null || { echo "dpkg-deb not found: packages not checked"; exit 0; }
package_env=()
if [[ -n $toolchain ]]; then
  package_env=(DEB_HOST_ARCH=i386 DEB_HOST_MULTIARCH=i386-linux-gnu)
fi
(cd "$build_dir" && env "${package_env[@]}" cpack --config CPackConfig.cmake -B "$work/packages" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack failed"; }

check_package() {
  local name=$1
  shift
  local deb
  deb=$(find "$work/packages" -maxdepth 1 -name "${name}_*.deb" -print -quit)
  [[ -n $deb ]] || fail "package $name not built"
  local contents
  contents=$(dpkg-deb -c "$deb")
  local wanted
  for wanted in "$@"; do
    grep -q -- "$wanted" <<<"$contents" || fail "$name lacks $wanted"
  done
  echo "$name: $(dpkg-deb -f "$deb" Architecture), depends: $(dpkg-deb -f "$deb" Depends)"
}
check_package libsheetcast-core1 "./usr/$libdir/sheetcast_core/libsheetcast_core.so.1" \
  "./usr/$libdir/libsheetcast_core.so.1 -> sheetcast_core/" "sheetcast_core/Fonts/font_mapping.json" \
  "sheetcast_core/Fonts/adinit.dat" "sheetcast_core/PlotStyles/"
check_package libsheetcast-core-dev "./usr/include/sheetcast_core/sheetcast_api.h" \
  "./usr/$libdir/libsheetcast_core.so -> " "./usr/$libdir/pkgconfig/sheetcast_core.pc" \
  "./usr/$libdir/cmake/sheetcast_core/sheetcast_core-config.cmake"
check_package sheetcast-convert "./usr/bin/sheetcast-convert"
runtime_deb=$(find "$work/packages" -maxdepth 1 -name 'libsheetcast-core1_*.deb' -print -quit)
depends=$(dpkg-deb -f "$runtime_deb" Depends)
for package in libfreetype6 libharfbuzz0b libqpdf zlib1g fonts-dejavu-core fonts-liberation; do
  grep -q "$package" <<<"$depends" || fail "libsheetcast-core1 does not depend on $package"
done
if dpkg-deb -c "$runtime_deb" | grep -F 'Fonts/' | grep -Fv ' -> ' | grep -Eq '\.(ttf|ttc|otf)$'; then
  fail "libsheetcast-core1 holds font files instead of links"
fi
echo "install test passed"
