#!/usr/bin/env bash
# run.sh without a display says so at once: it installs and builds nothing first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/copy/scripts" "$work/bin"
cp "$root/run.sh" "$work/copy/run.sh"
# Stand-ins that leave a mark when run.
printf '#!/bin/sh\ntouch "%s/installed"\n' "$work" >"$work/copy/scripts/install-deps.sh"
printf '#!/bin/sh\ntouch "%s/built"\n' "$work" >"$work/bin/cmake"
chmod +x "$work/copy/scripts/install-deps.sh" "$work/bin/cmake"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$work/bin:$PATH" \
  "$work/copy/run.sh" tavmap >"$work/out" 2>&1 || status=$?

fail() { echo "FAIL: $*"; cat "$work/out"; exit 1; }
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
grep -q "No display" "$work/out" || fail "no message about the display"
[ ! -e "$work/installed" ] || fail "packages were installed before the display check"
[ ! -e "$work/built" ] || fail "the build ran before the display check"
echo "run.sh without a display: refused before installing and building"
