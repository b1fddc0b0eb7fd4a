#!/usr/bin/env bash
# Configures and builds the project into build/ with every core: the targets named as arguments,
# or everything without any.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install_deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
[[ $# -eq 0 ]] || targets=(--target "$@")
cmake --build build -j"$(nproc)" "${targets[@]}"
