#!/usr/bin/env bash
# The package step: the office suite's converter is installed only when asked for and when no
# LibreOffice is there already (the headless package would replace a full word processor), and
# nothing at all is installed when every package is present. The script runs with stand-ins for
# the package tools that write down how they were called.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

stubs="$work/stubs"
mkdir -p "$stubs"
calls="$work/calls"
cat > "$stubs/dpkg-query" <<STUB
#!$BASH
package=\${!#}
[[ " \$MISSING " == *" \$package "* ]] && exit 1
printf 'install ok installed'
STUB
printf '#!%s\necho "apt-get $*" >> "%s"\n' "$BASH" "$calls" > "$stubs/apt-get"
printf '#!%s\necho 0\n' "$BASH" > "$stubs/id"
chmod +x "$stubs"/*

fail() { echo "FAIL: $*" >&2; echo "calls:" >&2; cat "$calls" >&2; exit 1; }

# run <office program on the PATH or ""> <missing packages> <options...>
run() {
  local office=$1 missing=$2
  shift 2
  rm -f "$stubs/soffice" "$stubs/libreoffice"
  if [[ -n "$office" ]]; then printf '#!%s\n' "$BASH" > "$stubs/$office"; chmod +x "$stubs/$office"; fi
  : > "$calls"
  PATH="$stubs" MISSING="$missing" "$BASH" "$source_dir/tools/install_deps.sh" "$@" > /dev/null
}

run "" "libreoffice-writer-nogui" converter
grep -q '^apt-get install .* libreoffice-writer-nogui$' "$calls" || fail "the converter was not installed"

for office in soffice libreoffice; do
  run "$office" "libreoffice-writer-nogui" converter
  [[ ! -s "$calls" ]] || fail "an installed $office was replaced"
done

run "" "libreoffice-writer-nogui"
[[ ! -s "$calls" ]] || fail "the converter was installed without being asked for"

run "" "qpdf libreoffice-writer-nogui"
grep -qx 'apt-get install -y -qq --no-install-recommends qpdf' "$calls" || fail "a missing package was not installed alone"

run "" "qpdf clang llvm libreoffice-writer-nogui" converter fuzz
grep -q '^apt-get install .* qpdf libreoffice-writer-nogui clang llvm$' "$calls" || fail "the options do not add up"
echo "the converter is installed when asked for and missing, and never replaces a LibreOffice"
