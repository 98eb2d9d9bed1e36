#!/bin/sh
# Runs a program on the current X display under a window manager started for
# it (the first argument), and stops that window manager afterwards.
#   tools/with-wm.sh twm ./uitest_app_tst_windowplacement
#   tools/with-wm.sh --untitled-dialogs twm ./uitest_app_tst_windowfocus
# twm gets its stock setup (the system's, which among other things gives
# dialogs a title bar) with its fonts replaced by the one every X server has
# built in, so that no X font package is needed; tools/twmrc where the system
# has none.  With --untitled-dialogs the same setup frames dialogs (windows
# standing for another, as every dialog of the program does) without a title
# bar, as a user's twm often does: such a twm leaves the keyboard with the
# window under the pointer as a dialog comes and goes.  With --fonts-only
# twm gets a setup of nothing but its fonts (it does not start with an empty
# one): its own defaults, as a user who never wrote a setup has them, which
# among other things frame dialogs without a title bar, hand the keyboard
# to the window under the pointer and bind no mouse buttons.  A window
# manager that is not running when the program starts fails the run: the
# program would otherwise be tested without one.
untitled=
fontsonly=
if [ "$1" = --untitled-dialogs ]; then
  untitled=1
  shift
elif [ "$1" = --fonts-only ]; then
  fontsonly=1
  shift
fi
wm="$1"
shift
if [ "$(basename "$wm")" = twm ]; then
  setup="$(mktemp "${TMPDIR:-/tmp}/kv-twmrc.XXXXXX")"
  trap 'rm -f "$setup"' EXIT
  stock=/etc/X11/twm/system.twmrc
  if [ -n "$fontsonly" ]; then
    for font in TitleFont ResizeFont MenuFont IconFont IconManagerFont; do
      echo "$font \"fixed\""
    done >"$setup"
  elif [ -r "$stock" ]; then
    sed -E 's/^([[:space:]]*[A-Za-z]*Font)[[:space:]].*/\1 "fixed"/' "$stock" >"$setup"
  else
    cp "$(dirname "$0")/twmrc" "$setup"
  fi
  if [ -n "$untitled" ]; then
    sed -i -E '/^[[:space:]]*DecorateTransients[[:space:]]*$/d' "$setup"
    if grep -qE '^[[:space:]]*DecorateTransients' "$setup"; then
      echo "with-wm.sh: the twm setup still titles dialogs" >&2
      exit 1
    fi
  fi
  "$wm" -f "$setup" >/dev/null 2>&1 &
elif [ -n "$untitled$fontsonly" ]; then
  echo "with-wm.sh: --untitled-dialogs and --fonts-only are twm setups" >&2
  exit 1
else
  "$wm" >/dev/null 2>&1 &
fi
wm_pid=$!
# The program may stop the window manager for a moment (as a busy machine
# holds it back) to see how it copes.
KV_WM_PID=$wm_pid
export KV_WM_PID
sleep 1
if ! kill -0 "$wm_pid" 2>/dev/null; then
  echo "with-wm.sh: $wm did not start" >&2
  exit 1
fi
"$@"
rc=$?
# A twm still waiting for a window to be placed by hand does not end on a
# plain kill.
kill "$wm_pid" 2>/dev/null
for _ in 1 2 3 4 5 6 7 8 9 10; do
  kill -0 "$wm_pid" 2>/dev/null || break
  sleep 0.2
done
kill -KILL "$wm_pid" 2>/dev/null
wait "$wm_pid" 2>/dev/null
exit $rc
