#!/usr/bin/env bash
# Builds the editor and starts it on the demonstration newsroom (build/bin, beside the executable).
# Only the editor and its program folder are built: the tests and benchmarks are test.sh's.
set -euo pipefail
cd "$(dirname "$0")"
tools/build.sh Quillbox demo_folder
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "run.sh: no display to show the editor on (DISPLAY and WAYLAND_DISPLAY are not set)." >&2
  echo "Start it from a desktop session, or under a virtual display: xvfb-run ./run.sh" >&2
  exit 1
fi
exec build/bin/Quillbox "$@"
