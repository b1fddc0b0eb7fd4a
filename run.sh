#!/usr/bin/env bash
# Builds the editor and starts it on the demonstration newsroom (build/bin, beside the executable).
# Only the editor and its program folder are built: the tests and benchmarks are test.sh's.
set -euo pipefail
cd "$(dirname "$0")"
tools/build.sh Quillbox demo_folder
source tools/require_display.sh
require_display run.sh ./run.sh
exec build/bin/Quillbox "$@"
