#!/usr/bin/env bash
# Configures, builds and runs the whole test suite three ways, failing on the first failure:
#   release   optimised x86_64
#   sanitize  x86_64 with AddressSanitizer and UndefinedBehaviorSanitizer (-O1; line tables only,
#             which is all a sanitizer report needs and a quarter less compile time)
#   i386      32-bit x86 (-m32, Debian i386 multiarch), tests run through qemu-i386
# then the fuzz smoke run when the project has one.
#
# Usage: scripts/test-all.sh [release] [sanitize] [i386] [fuzz]   (default: all of them)
# Environment: SHEETCAST_BUILD_ROOT (default <repo>/build-ci), SHEETCAST_JOBS (default nproc).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${SHEETCAST_BUILD_ROOT:-$root/build-ci}
jobs=${SHEETCAST_JOBS:-$(nproc)}
stages=("$@")
if [[ ${#stages[@]} -eq 0 ]]; then
  stages=(release sanitize i386 fuzz)
fi

# Any sanitizer report fails the test that produced it.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

timestamp() { date -u +%H:%M:%S; }

# build_and_test <name> <cmake arguments...>
build_and_test() {
  local name=$1
  shift
  local dir=$build_root/$name
  echo "=== [$(timestamp)] $name: configure"
  cmake -S "$root" -B "$dir" -DSHEETCAST_BUILD_TESTS=ON "$@"
  echo "=== [$(timestamp)] $name: build"
  cmake --build "$dir" -j"$jobs"
  echo "=== [$(timestamp)] $name: test"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 900 --no-tests=error
  echo "=== [$(timestamp)] $name: passed"
}

for stage in "${stages[@]}"; do
  case $stage in
    release)
      build_and_test release -DCMAKE_BUILD_TYPE=Release
      ;;
    sanitize)
      build_and_test sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" \
        -DSHEETCAST_SANITIZE=ON -DSHEETCAST_BUILD_BENCHMARKS=OFF
      ;;
    i386)
      build_and_test i386 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i386.cmake" \
        -DSHEETCAST_BUILD_BENCHMARKS=OFF
      ;;
    fuzz)
      # ---- Hook: the fuzz smoke run (scripts/fuzz-smoke.sh), when it exists. ----
      if [[ -f $root/scripts/fuzz-smoke.sh ]]; then
        echo "=== [$(timestamp)] fuzz: smoke run"
        SHEETCAST_BUILD_ROOT=$build_root SHEETCAST_JOBS=$jobs bash "$root/scripts/fuzz-smoke.sh"
        echo "=== [$(timestamp)] fuzz: passed"
      else
        echo "=== fuzz: no scripts/fuzz-smoke.sh yet, skipped"
      fi
      ;;
    *)
      echo "test-all: unknown stage '$stage' (release, sanitize, i386, fuzz)" >&2
      exit 2
      ;;
  esac
done
echo "=== [$(timestamp)] all stages passed: ${stages[*]}"
