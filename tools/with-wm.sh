#!/bin/sh
# Runs a program on the current X display under a window manager started for
# it (the first argument), and stops that window manager afterwards.
#   tools/with-wm.sh twm ./uitest_app_tst_windowplacement
wm="$1"
shift
"$wm" >/dev/null 2>&1 &
wm_pid=$!
sleep 1
"$@"
rc=$?
kill "$wm_pid" 2>/dev/null
wait "$wm_pid" 2>/dev/null
exit $rc
