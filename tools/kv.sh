#!/usr/bin/env bash
# Kestrovan's entry points on a Debian 12 machine:
#   tools/kv.sh run    install what is missing, build the application (only
#                      the program, no tests or benchmarks), start it
#   tools/kv.sh test   install what is missing, build with the strict warnings
#                      as errors (preset strict), run every test
#   tools/kv.sh scalar build as for test, then run the numerics and fitting
#                      tests again on the scalar path (KV_SCALAR=1: no vector
#                      lanes, one engine thread), so that the scalar
#                      definitions are tested on machines with AVX2 too
#   tools/kv.sh fuzz   install clang 14 when missing, build the fuzz targets
#                      (preset fuzz: clang with libFuzzer and the sanitizers),
#                      so that a change clang rejects is caught, and run each
#                      target once over its committed corpus
#   tools/kv.sh clang  install clang 14 when missing, build the engine's
#                      numerics and fitting tests with it (preset clang:
#                      Release, engine only) and run them, so that the vector
#                      lanes keep their scalar bits and every result stays
#                      the same under the second compiler
#   tools/kv.sh asan   install what is missing, build the engine and its tests
#                      with AddressSanitizer and UndefinedBehaviorSanitizer
#                      (preset asan), run them
# KV_JOBS sets the number of parallel jobs (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS="${KV_JOBS:-$(nproc)}"

PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
  libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev libboost-math-dev
  fonts-dejavu-core xvfb xauth
  poppler-utils  # pdftotext: the print tests read the text of the PDF they wrote
  twm  # a small window manager for the window-placement pictures under Xvfb
  openbox  # a second one, which frames and places windows its own way
  libxcb1-dev  # the focus test asks the X server which window has the keyboard
  libxcb-xtest0-dev  # the focus test clicks through the X server, as a mouse does
  locales-all  # a comma-decimal locale for the number-text tests
  clang-format-14  # the layout check (tree_format) and `clang-format-14 -i`
)

# The tests the scalar step runs: the numerics and the fitting (the core and
# families programs, each run once rather than case by case), not the ones
# about the threads themselves.
SCALAR_PROGRAMS=(test_core test_families)
SCALAR_SKIP='-OrderedTasks.*:GoldenSectionSpeculation.*:AutoFitThreads.*'

# The clang preset's compiler; the fuzz preset's adds its sanitizer and
# libFuzzer runtimes.
CLANG_PACKAGES=(clang-14)
FUZZ_PACKAGES=("${CLANG_PACKAGES[@]}" libclang-rt-14-dev)
# The tests the clang step builds and runs (each case a ctest entry of its
# own, so they run on every core).
CLANG_PROGRAMS=(test_core test_families)

# install_missing [PACKAGE...]: the packages named, or PACKAGES.
install_missing() {
  local missing=()
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]: configure, then build the targets named (all when
# none is named).
build() {
  local preset="$1"
  shift
  cmake --preset "$preset" >/dev/null
  if [ $# -gt 0 ]; then
    cmake --build --preset "$preset" -j "$JOBS" --target "$@"
  else
    cmake --build --preset "$preset" -j "$JOBS"
  fi
}

case "${1:-}" in
  run)
    install_missing
    # Only the program: the tests and benchmarks are the test command's.
    build default kestrovan
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      exec build/default/kestrovan
    else
      echo "No display: starting under a virtual X server."
      exec xvfb-run -a -s "-screen 0 1600x1000x24" build/default/kestrovan
    fi
    ;;
  test)
    install_missing
    build strict
    exec ctest --preset strict -j "$JOBS"
    ;;
  scalar)
    install_missing
    build strict
    for t in "${SCALAR_PROGRAMS[@]}"; do
      echo "== $t on the scalar path"
      (cd build/strict && KV_SCALAR=1 "./$t" --gtest_brief=1 --gtest_filter="$SCALAR_SKIP")
    done
    ;;
  fuzz)
    install_missing "${PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
    build fuzz
    for dir in fuzz/corpus/*/; do
      target="$(basename "$dir")"
      echo "== fuzz_$target over its corpus"
      "build/fuzz/fuzz_$target" -runs=0 "$dir"
    done
    ;;
  clang)
    install_missing "${PACKAGES[@]}" "${CLANG_PACKAGES[@]}"
    build clang "${CLANG_PROGRAMS[@]}"
    exec ctest --preset clang -R '^engine_(core|families)\.' -j "$JOBS"
    ;;
  asan)
    install_missing
    build asan
    exec ctest --preset asan -j "$JOBS"
    ;;
  *)
    echo "usage: $0 run|test|scalar|fuzz|clang|asan" >&2
    exit 2
    ;;
esac
