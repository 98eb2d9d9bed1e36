#!/usr/bin/env bash
# Pictures of the data-analysis window, the project list and the result
# tables on the laptop's screen sizes, under a stock twm in Xvfb, for a
# person to look at.
#   tools/laptop-pictures.sh [folder]
# builds the picture program (preset strict) where needed and writes
# folder/<width>x<height>/*.png (default folder: shots/laptop in the build
# tree) with notes.txt beside them: the data-analysis window on every page in
# both modes for 2,164 values and for 100,000 values from 1e6 to 1e9, tiled
# and narrowed, the project list after a click and eight element windows of
# the three kinds at 1024x768, 1280x800 and 1366x768; the moment,
# moment-comparison and Kruskal-Wallis tables, and the data summary, listing
# and fitted models of 100,000 values near 1e9 and near 1e-9, at 1366x768;
# the percentile and Relative-Discrepancies tables of 200 values near 1e9 at
# 1024x768 and 1366x768.  KV_JOBS sets
# the build's parallel jobs (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in xvfb-run twm; do
  if ! command -v "$tool" >/dev/null; then
    echo "laptop-pictures.sh: $tool is missing (tools/kv.sh test installs it)" >&2
    exit 1
  fi
done
root="$(pwd)"
cmake --preset strict >/dev/null
cmake --build --preset strict -j"${KV_JOBS:-3}" --target uitest_app_tst_laptoppictures >/dev/null
program="$root/build/strict/uitest_app_tst_laptoppictures"
if [ ! -x "$program" ]; then
  echo "laptop-pictures.sh: the picture program was not built" >&2
  exit 1
fi
out="${1:-$(dirname "$program")/shots/laptop}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
status=0
for size in 1024x768 1280x800 1366x768; do
  rm -rf "${out:?}/$size"
  mkdir -p "$out/$size"
  cases=(dataAnalysisWindowEveryPage projectListAfterClick eightElementWindows)
  [ "$size" = 1366x768 ] && cases+=(tablesBesideTheirDialogs)
  [ "$size" = 1366x768 ] && cases+=(largeMagnitudeTables tinyMagnitudeTables)
  [ "$size" != 1280x800 ] && cases+=(percentileAndDiscrepancyTables)
  profile="$(mktemp -d "${TMPDIR:-/tmp}/kv-pictures.XXXXXX")"
  if ! KV_LAPTOP_PICTURES="$out/$size" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 XDG_CONFIG_HOME="$profile" \
    xvfb-run -a -s "-screen 0 ${size}x24" tools/with-wm.sh "$(command -v twm)" "$program" "${cases[@]}" \
    >"$out/$size/run.log" 2>&1; then
    echo "laptop-pictures.sh: the run at $size failed (see $out/$size/run.log)" >&2
    status=1
  fi
  rm -rf "$profile"
  echo "$size: $(find "$out/$size" -name '*.png' | wc -l) pictures in $out/$size"
done
exit $status
