#!/usr/bin/env bash
# Builds the whole suite a second time under AddressSanitizer and UndefinedBehaviorSanitizer, into
# build-san/ (benchmarks left out), and runs every test there. Leaks count too, except the system
# libraries' own, listed in tools/lsan.supp. Exits non-zero on any failure or finding.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install_deps.sh

# -O1 without full debug info keeps the build short; line tables keep the reports readable.
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
flags="-O1 -g1 -fno-omit-frame-pointer $sanitizers"
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
cmake --build build-san -j"$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-san --output-on-failure -j"$(nproc)" --timeout 600
