#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/, then runs each for 20 seconds (or the number of
# seconds given) from its seeds, the fixtures of its format. A crash, a sanitizer report, a leak,
# an input that takes over 10 seconds or a broken promise of a reader is a failure; the input that
# found it is kept in build-fuzz/findings/ (replay: build-fuzz/fuzz/fuzz_<reader> <file>).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
tools/install_deps.sh fuzz

# Each reader and the fixtures its seeds come from.
readers=(rtf story configuration ini iptc)
declare -A seeds=(
  [rtf]=tests/fixtures/rtf
  [story]=tests/fixtures/stories
  [configuration]=tests/fixtures/config
  [ini]=tests/fixtures/ini
  [iptc]=tests/fixtures/jpeg
)

sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
flags="-O1 -g1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link $sanitizers"
# Without precompiled headers: CMake hands clang their paths behind -Xclang, which ccache leaves
# absolute, so a clone in another folder could reuse none of this build; from the cache it costs
# nothing, where the headers would save only part of a build from scratch.
cmake -S . -B build-fuzz -G Ninja -DQB_FUZZ=ON -DCMAKE_BUILD_TYPE=None -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzzers

export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
# One fuzzer for each core at a time: each still runs its full time, on a core of its own.
fuzz() {
  local reader=$1 corpus=build-fuzz/corpus/$1 findings=build-fuzz/findings/$1
  mkdir -p "$corpus" "$findings"
  # New inputs go to the first folder; the fixtures are only read.
  build-fuzz/fuzz/fuzz_"$reader" "$corpus" "${seeds[$reader]}" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$findings/" -print_final_stats=1 2>build-fuzz/fuzz_"$reader".log
}
failed=()
declare -A running=()
finish() {
  local reader=$1
  echo "== fuzz_$reader for ${seconds}s"
  if wait "${running[$reader]}"; then
    grep -E '^(stat::number_of_executed_units|Done)' build-fuzz/fuzz_"$reader".log || true
  else
    tail -n 60 build-fuzz/fuzz_"$reader".log
    failed+=("$reader")
  fi
  unset "running[$reader]"
}
started=()
for reader in "${readers[@]}"; do
  if [[ ${#started[@]} -ge $(nproc) ]]; then
    finish "${started[0]}"
    started=("${started[@]:1}")
  fi
  fuzz "$reader" &
  running[$reader]=$!
  started+=("$reader")
done
for reader in "${started[@]}"; do finish "$reader"; done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "Fuzzing found faults in: ${failed[*]}"
  exit 1
fi
