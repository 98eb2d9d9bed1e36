#!/usr/bin/env bash
# Pictures of the data-analysis window, the project list and the result
# tables on the laptop's screen sizes, under a stock twm (and openbox) in
# Xvfb, for a person to look at.
#   tools/laptop-pictures.sh [folder]
# builds the picture program (preset strict) where needed and writes
# folder/<setup>/*.png (default folder: shots/laptop in the build tree; setup
# 1024x768, 1280x800 and 1366x768 under twm, openbox-1366x768 under openbox)
# with notes.txt beside them: the data-analysis window on every page in
# both modes for 2,164 values and for 100,000 values from 1e6 to 1e9, tiled
# and narrowed, the project list after a click and eight element windows of
# the three kinds at 1024x768, 1280x800 and 1366x768; the moment,
# moment-comparison and Kruskal-Wallis tables, and the data summary, listing
# and fitted models of 100,000 values near 1e9 and near 1e-9, at 1366x768;
# the percentile and Relative-Discrepancies tables of 200 values near 1e9 at
# 1024x768 and 1366x768.  Under twm at 1024x768 and 1366x768 also the
# calculators and percentile tables of a Gamma(E) fitted to 200 values of
# 1e9 + N(0, 300) and of a Gamma(0, 1, 3.5), and the machine-breakdown
# dialog in days, their shown numbers set beside SciPy's in notes.txt
# (tools/laptop-pictures-scipy.py); there and under openbox at 1366x768 the
# batch's results, eight element windows tiled and cascaded, the percentile
# calculator and the moment table beside their dialog, the task-time
# assumptions with 17-digit values, the scatter plot of 100,000 values
# resized (its cost in the notes) and the Arena lines of four fitted models.
# KV_JOBS sets the build's parallel jobs (default 3); KV_PICTURE_SETUPS
# (e.g. "1024x768 openbox-1366x768") and KV_PICTURE_CASES (test function
# names) take a part of the run.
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
# The system's Python, which has SciPy and mpmath (KV_PYTHON another).
python="${KV_PYTHON:-/usr/bin/python3}"
[ -x "$python" ] || python=python3
digits=(billionGammaTrueDigits gammaThreeAndAHalfTrueDigits machineDialogInDaysTrueDigits)
road=(batchResultsWithFamiliesLeftOutRoadEleven eightWindowsTiledAndCascadedRoadEleven
  percentileCalculatorAndMomentTableRoadEleven taskTimeAssumptionsSeventeenDigitsRoadEleven
  scatterPlotResizedRoadEleven arenaLinesOfFittedModelsRoadEleven)
for setup in 1024x768 1280x800 1366x768 openbox-1366x768; do
  if [ -n "${KV_PICTURE_SETUPS:-}" ] && [[ " $KV_PICTURE_SETUPS " != *" $setup "* ]]; then
    continue
  fi
  size="${setup#openbox-}"
  wm="$(command -v twm)"
  if [ "$setup" != "$size" ]; then
    wm="$(command -v openbox || true)"
    if [ -z "$wm" ]; then
      echo "laptop-pictures.sh: openbox is missing: no pictures of $setup" >&2
      status=1
      continue
    fi
  fi
  rm -rf "${out:?}/$setup"
  mkdir -p "$out/$setup"
  cases=()
  if [ "$setup" = "$size" ]; then
    cases=(dataAnalysisWindowEveryPage projectListAfterClick eightElementWindows)
    [ "$size" = 1366x768 ] && cases+=(tablesBesideTheirDialogs)
    [ "$size" = 1366x768 ] && cases+=(largeMagnitudeTables tinyMagnitudeTables)
    [ "$size" != 1280x800 ] && cases+=(percentileAndDiscrepancyTables "${digits[@]}")
  fi
  [ "$size" != 1280x800 ] && cases+=("${road[@]}")
  if [ -n "${KV_PICTURE_CASES:-}" ]; then
    chosen=()
    for c in "${cases[@]}"; do
      [[ " $KV_PICTURE_CASES " == *" $c "* ]] && chosen+=("$c")
    done
    cases=("${chosen[@]}")
  fi
  [ ${#cases[@]} -eq 0 ] && continue
  profile="$(mktemp -d "${TMPDIR:-/tmp}/kv-pictures.XXXXXX")"
  if ! KV_LAPTOP_PICTURES="$out/$setup" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 XDG_CONFIG_HOME="$profile" \
    xvfb-run -a -s "-screen 0 ${size}x24" tools/with-wm.sh "$wm" "$program" "${cases[@]}" \
    >"$out/$setup/run.log" 2>&1; then
    echo "laptop-pictures.sh: the run of $setup failed (see $out/$setup/run.log)" >&2
    status=1
  fi
  rm -rf "$profile"
  # The shown numbers beside SciPy's (and mpmath's), where Python has them.
  if [ -s "$out/$setup/checks.txt" ]; then
    if ! "$python" tools/laptop-pictures-scipy.py "$out/$setup/checks.txt" >>"$out/$setup/notes.txt"; then
      echo "laptop-pictures.sh: no SciPy values for $setup ($python with scipy and mpmath?)" >&2
      status=1
    fi
  fi
  echo "$setup: $(find "$out/$setup" -name '*.png' | wc -l) pictures in $out/$setup"
done
exit $status
