#!/usr/bin/env bash
# ./run.sh PROGRAM [FILE...]: installs what is missing, builds (Release) and starts the program.
set -euo pipefail
cd "$(dirname "$0")"

usage="usage: ./run.sh zelt|kestvru|tavmap [FILE...]"
[ $# -ge 1 ] || { echo "$usage" >&2; exit 2; }
program=$1; shift
case "$program" in
  zelt|kestvru|tavmap) ;;
  *) echo "$usage" >&2; exit 2 ;;
esac

# Before anything is installed or built: without a display the program cannot start.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: set DISPLAY (or WAYLAND_DISPLAY) to start $program." >&2
  exit 1
fi

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build build --target "$program"

exe=$(find build -type f -name "$program" -perm -u+x | head -n 1)
exec "$exe" "$@"
