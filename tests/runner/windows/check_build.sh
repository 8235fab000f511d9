#!/usr/bin/env bash
# The Windows program links: a 64-bit GUI program that imports the engine and plug-in libraries, exports the
# window-frame kit's table and carries its icon, version block and application manifest. Runs without wine.
set -euo pipefail
exe="$1/Mirvex.exe"
objdump="$(command -v x86_64-w64-mingw32-objdump)"
[ -f "$exe" ] || { echo "FAIL: $exe was not built"; exit 1; }
dump="$("$objdump" -p "$exe")"
passed=0
failed=0
expect() { # expect <description> <pattern> [text]
  if grep -qE "$2" <<<"${3:-$dump}"; then
    echo "PASS $1"
    passed=$((passed + 1))
  else
    echo "FAIL $1"
    failed=$((failed + 1))
  fi
}
expect "PE32+ for x86-64" "file format pei-x86-64"
expect "Windows GUI subsystem" "Subsystem[[:space:]]+0+2[[:space:]]+\\(Windows GUI\\)"
expect "imports the engine library" "DLL Name: mirvex_engine.dll"
expect "imports the plug-in library" "DLL Name: mirvex_plugins.dll"
expect "imports COM" "DLL Name: (ole32|OLE32).dll"
expect "exports the window-frame kit's table" "mirvexWindowFrameApi"
expect "splits the wide command line" "CommandLineToArgvW"
expect "resources linked" "\.rsrc" "$("$objdump" -h "$exe")"
# The application manifest, read from the program's own resources (type 24, id 1).
manifest="$(python3 "$(dirname "$0")/pe_resource.py" "$exe" 24 1 || true)"
expect "carries an application manifest" "<assembly[^>]*urn:schemas-microsoft-com:asm.v1" "$manifest"
expect "declares per-monitor DPI awareness v2" \
  "<dpiAwareness[^>]*SMI/2016/WindowsSettings[^>]*>[[:space:]]*PerMonitorV2[[:space:]]*</dpiAwareness>" "$manifest"
echo "$passed passed, $failed failed"
exit "$failed"
