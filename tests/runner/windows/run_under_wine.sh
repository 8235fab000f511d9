#!/usr/bin/env bash
# Runs the Windows program and its test programs under wine on a private X display, in one throw-away wine
# prefix, then checks what they traced. Exit 77 (skipped) when wine cannot start here.
#   run_under_wine.sh <folder with Mirvex.exe> <work folder> <screenshot folder>
set -uo pipefail
bin="$1"
work="$2"
shots="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if ! command -v wine >/dev/null 2>&1 || ! command -v xvfb-run >/dev/null 2>&1; then
  echo "wine or xvfb-run is not installed: skipped"
  exit 77
fi

rm -rf "$work"
mkdir -p "$work/traces" "$shots"
export WINEPREFIX="$work/prefix"
export WINEDEBUG=-all
# No Mono or Gecko: the programs need neither, and their installers would only slow the first start.
export WINEDLLOVERRIDES="mscoree,mshtml="
cp "$bin"/*.exe "$bin"/*.dll "$work/"

# Everything that needs the display runs inside one xvfb-run, against one wine server.
cat > "$work/inner.sh" <<'INNER'
set -u
cd "$WORK"
if ! wine wineboot --init >"$WORK/wineboot.log" 2>&1; then
  echo "wine could not start" > "$WORK/wine-failed"
  exit 0
fi
# No window manager on this display: wine draws the frame, title and icon itself.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
winpath() { echo "Z:$(echo "$1" | tr '/' '\\')"; }
run() { # run <name> <env...> -- <program> <args...>
  local name="$1"; shift
  local envs=()
  while [ "$1" != "--" ]; do envs+=("$1"); shift; done
  shift
  env "${envs[@]}" MIRVEX_TEST_TRACE="$(winpath "$WORK/traces/$name.jsonl")" wine "$@" \
    >"$WORK/traces/$name.out" 2>"$WORK/traces/$name.err" </dev/null
  echo $? > "$WORK/traces/$name.rc"
}
run start MIRVEX_TEST_SCRIPT=rect,font,app,close -- ./Mirvex.exe "héllo" "two words" ""
run dpi96 MIRVEX_TEST_DPI=96 MIRVEX_TEST_SCRIPT=rect,close -- ./Mirvex.exe
run dpi120 MIRVEX_TEST_DPI=120 MIRVEX_TEST_SCRIPT=rect,dpi:100:50:1700:1000,rect,close -- ./Mirvex.exe
run dpi144 MIRVEX_TEST_DPI=144 MIRVEX_TEST_SCRIPT=rect,dpi:40:30:1000:700,rect,resize:900:600,rect,close \
  -- ./Mirvex.exe
run no_view MIRVEX_TEST_ENGINE=no_view -- ./Mirvex.exe
run no_engine MIRVEX_TEST_ENGINE=no_engine -- ./Mirvex.exe
run console MIRVEX_TEST_CONSOLE=attached MIRVEX_TEST_SCRIPT=close -- ./Mirvex.exe
run debugger MIRVEX_TEST_CONSOLE=debugger MIRVEX_TEST_SCRIPT=close -- ./Mirvex.exe
run checks -- ./runner_checks.exe
run version -- ./version_check.exe "$(winpath "$WORK/Mirvex.exe")"

# The window as a user sees it: held open until the display has been grabbed.
release="$WORK/release"
MIRVEX_TEST_RELEASE="$(winpath "$release")" MIRVEX_TEST_SCRIPT=rect,hold,close \
  MIRVEX_TEST_TRACE="$(winpath "$WORK/traces/shot.jsonl")" wine ./Mirvex.exe >/dev/null 2>&1 </dev/null &
shown=""
for _ in $(seq 1 600); do
  if grep -q '"holding"' "$WORK/traces/shot.jsonl" 2>/dev/null; then shown=1; break; fi
  sleep 0.1
done
[ -n "$shown" ] && xwd -root -silent -display "$DISPLAY" > "$WORK/screen.xwd"
touch "$release"
wait
wineserver -k >/dev/null 2>&1
exit 0
INNER

WORK="$work" xvfb-run -a -s "-screen 0 2400x1400x24" bash "$work/inner.sh" >"$work/xvfb.log" 2>&1
if [ -f "$work/wine-failed" ] || [ ! -f "$work/traces/start.rc" ]; then
  echo "wine could not start here: skipped"
  cat "$work/wineboot.log" 2>/dev/null | tail -5
  exit 77
fi
if [ -f "$work/screen.xwd" ]; then
  # Cropped to the main window with a small margin.
  crop="$(python3 -c 'import json,sys
r=[json.loads(l) for l in open(sys.argv[1]) if "\"rect\"" in l][0]["window"]
print(r[0]-8, r[1]-8, r[2]+16, r[3]+16)' "$work/traces/shot.jsonl" 2>/dev/null)"
  # shellcheck disable=SC2086
  python3 "$here/xwd_to_png.py" "$work/screen.xwd" "$shots/runner_windows_main_window.png" $crop || true
fi
python3 "$here/check_traces.py" "$work/traces"
