#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# scripts/test.sh --sanitize (or VELDA_SANITIZE=1): the same in build-san, built by clang with
# AddressSanitizer and UndefinedBehaviorSanitizer (any report fails its test); the tree also holds
# the fuzz targets of tests/fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
sanitize=${VELDA_SANITIZE:-0}
if [ "${1:-}" = "--sanitize" ]; then sanitize=1; shift; fi
bash scripts/setup.sh
build=${VELDA_BUILD_DIR:-build}
# The compiler cache lives outside the clone and keys on paths relative to it, so a new clone of
# the project on a machine that built before compiles only what changed.
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-10G}
cmake_extra=()
if [ "$sanitize" = 1 ]; then
  build=${VELDA_BUILD_DIR:-build-san}
  # VELDA_FUZZ adds AddressSanitizer and the fuzzer's instrumentation; UBSan comes on top.
  san="-fsanitize=undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  cmake_extra=(-DCMAKE_CXX_COMPILER=clang++ -DVELDA_FUZZ=ON -DCMAKE_CXX_FLAGS="$san"
               -DCMAKE_EXE_LINKER_FLAGS="$san")
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:detect_stack_use_after_return=0:strict_init_order=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cmake_extra[@]}" >/dev/null
built=$(date +%s)
cmake --build "$build"
echo "build: $(( $(date +%s) - built )) s"
jobs=$(nproc)
# Sanitized tests run several times slower and larger: half as many at once keeps a loaded machine's
# answers within the client's time limits.
if [ "$sanitize" = 1 ]; then jobs=$(( (jobs + 1) / 2 )); fi
# Each test process writes its cases' times there; the report at the end sums them up.
rm -rf "$build/test-reports" "$build/test-databases"
start=$(date +%s)
status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300 || status=$?
python3 scripts/suite-report.py "$build" --wall "$(( $(date +%s) - start ))"
exit "$status"
