#!/usr/bin/env bash
# What the README's two commands build: run.sh the editor and its program folder only (a first
# start does not wait for every test and benchmark, nor for the office suite's converter),
# test.sh everything, with the converter that the Word import's tests start. Without a display,
# run.sh and the second user's start say what to do instead of starting the editor. The scripts run
# in a copy of the checkout whose cmake, ctest, package check and editor only write down how they
# were called.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT

mkdir -p "$copy/tools" "$copy/stubs" "$copy/build/bin"
cp "$source_dir/run.sh" "$source_dir/test.sh" "$copy/"
cp "$source_dir/tools/build.sh" "$source_dir/tools/demo_second_user.sh" "$source_dir/tools/require_display.sh" "$copy/tools/"
touch "$copy/build/bin/Quillbox.xml"
calls="$copy/calls"
for stub in stubs/cmake stubs/ctest tools/install_deps.sh build/bin/Quillbox; do
  printf '#!/usr/bin/env bash\necho "%s $*" >> "%s"\n' "$(basename "$stub")" "$calls" > "$copy/$stub"
  chmod +x "$copy/$stub"
done
export PATH="$copy/stubs:$PATH"

fail() { echo "FAIL: $*" >&2; echo "calls:" >&2; cat "$calls" >&2; exit 1; }

: > "$calls"
QT_QPA_PLATFORM=offscreen "$copy/run.sh" story.xml
builds=$(grep '^cmake --build' "$calls") || fail "run.sh built nothing"
[[ "$builds" == *" --target Quillbox demo_folder" ]] || fail "run.sh builds more than the editor: $builds"
grep -qx 'Quillbox story.xml' "$calls" || fail "run.sh did not start the editor with its arguments"
! grep -q '^install_deps.sh .*converter' "$calls" || fail "run.sh installs the converter"

: > "$calls"
"$copy/test.sh"
builds=$(grep '^cmake --build' "$calls") || fail "test.sh built nothing"
[[ "$builds" != *--target* ]] || fail "test.sh builds only some targets: $builds"
grep -q '^ctest ' "$calls" || fail "test.sh ran no test"
first_install=$(grep -n '^install_deps.sh converter$' "$calls" | head -1 | cut -d: -f1)
first_ctest=$(grep -n '^ctest ' "$calls" | head -1 | cut -d: -f1)
[[ -n "$first_install" && "$first_install" -lt "$first_ctest" ]] || fail "test.sh does not install the converter before the tests"
# Without a display the editor would abort inside its toolkit: each start script says what to do.
for script in run.sh tools/demo_second_user.sh; do
  : > "$calls"
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$copy/$script" >/dev/null 2>"$copy/stderr" || status=$?
  [[ $status -ne 0 ]] || fail "$script succeeded without a display"
  grep -q "no display.*DISPLAY and WAYLAND_DISPLAY are not set" "$copy/stderr" &&
    grep -q "xvfb-run" "$copy/stderr" || fail "$script does not say what to do without a display: $(cat "$copy/stderr")"
  ! grep -q '^Quillbox' "$calls" || fail "$script started the editor without a display"
done
: > "$calls"
QT_QPA_PLATFORM=offscreen "$copy/tools/demo_second_user.sh" >/dev/null
grep -q '^Quillbox' "$calls" || fail "demo_second_user.sh did not start the editor"

echo "run.sh builds the editor only; test.sh builds everything; neither start goes on without a display"
