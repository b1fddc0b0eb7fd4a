#!/usr/bin/env bash
# The build's demonstration step installs the newsroom into a program folder once: what the user
# then deletes, takes in, renames by sending or edits stays so at every later build, and only a file
# the demonstration gained since arrives. tools/demo_reset.sh puts the folder back as shipped,
# removes what the editor and the tools made of the demonstration, moves what the user made in its
# folders into a dated folder it names, and leaves the rest (the executable); it refuses a folder
# the step never installed and one whose demonstration servers run.
#
#   demo_folder_test.sh CMAKE INSTALL_SCRIPT   (the command of the build's demo_folder target)
set -euo pipefail
cmake_command=$1
install_script=$2
repo=$(cd "$(dirname "$0")/../.." && pwd)
demo="$repo/demo"
work=$(mktemp -d)
server_pid=
cleanup() {
  [[ -z "$server_pid" ]] || kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
install_demo() { "$cmake_command" -DSRC="${2:-$demo}" -DDST="$1" -P "$install_script"; }
# The folder holds exactly the demonstration's files, byte for byte, and the files named after it.
same_as_shipped() {
  local folder=$1 kept=(-x .demo-installed)
  shift
  for name in "$@"; do kept+=(-x "$name"); done
  diff -r "$demo" "$folder" "${kept[@]}" >"$work/diff" ||
    fail "the folder is not the demonstration as shipped: $(cat "$work/diff")"
}

bin="$work/build/bin"
mkdir -p "$bin"
install_demo "$bin"
same_as_shipped "$bin"

# A day of use: lorlane's message to tbrezel read and deleted, his story and his group's taken in,
# the tour's story sent by FTP (kept as sent under .bml), another story edited.
circuit="$bin/Redaction/Circuit"
rm "$circuit/tbrezel/{msg}.txt"
mkdir -p "$bin/Poste-tbrezel/Stories"
mv "$circuit/tbrezel/voile-benevoles.xml" "$bin/Poste-tbrezel/Stories/"
mv "$circuit/Sports/derby-val-brezel.xml" "$bin/Stories/"
mv "$bin/Stories/fete-du-port.xml" "$bin/Stories/fete-du-port.bml"
echo "<!-- relu -->" >>"$bin/Stories/digue-nord.xml"
cp "$bin/Stories/digue-nord.xml" "$work/edited.xml"
install_demo "$bin"
for gone in "Redaction/Circuit/tbrezel/{msg}.txt" Redaction/Circuit/tbrezel/voile-benevoles.xml \
            Redaction/Circuit/Sports/derby-val-brezel.xml Stories/fete-du-port.xml; do
  [[ ! -e "$bin/$gone" ]] || fail "the build brought back $gone"
done
cmp -s "$bin/Stories/fete-du-port.bml" "$demo/Stories/fete-du-port.xml" || fail "the sent story changed"
cmp -s "$bin/Stories/digue-nord.xml" "$work/edited.xml" || fail "the build undid an edit"

# A sample the demonstration gains later reaches the folder; what the user removed still does not.
cp -r "$demo" "$work/demo-later"
echo "nouvelle" >"$work/demo-later/Depeches/ADL-20240612-013.xml"
install_demo "$bin" "$work/demo-later"
[[ -f "$bin/Depeches/ADL-20240612-013.xml" ]] || fail "a file new in the demonstration did not arrive"
[[ ! -e "$bin/Stories/fete-du-port.xml" ]] || fail "a later demonstration brought back the sent story"

# Back as shipped: the executable stays; what the editor and the tools made of the demonstration
# goes (copies, previous versions, exports, messages, logs, the read mark of an item, the second
# user's copies of the program's files); what the user made there goes aside, with its path, into
# one dated folder that the command names.
printf '#!/bin/sh\n' >"$bin/Quillbox"
chmod +x "$bin/Quillbox"
printf '[Identification]\r\nAuthor=lorlane\r\n' >"$bin/Quillbox.ini"
mkdir -p "$bin/Serveurs/FTP/textes" "$bin/Upload/Logs" "$bin/Poste-tbrezel/XSLT"
echo sent >"$bin/Serveurs/FTP/textes/fete-du-port.xml"
echo log >"$bin/Upload/Logs/Log Quillbox 2026-12-13.htm"
echo rtf >"$bin/Stories/fete-du-port.rtf"
echo staged >"$bin/Upload/fete-du-port.xtg"
echo >"$bin/Upload/fete-du-port.nc"
echo read >"$bin/Depeches/ADL-20240612-002.xml.log"
echo tracked >"$bin/Redaction/Suivi/Articles/derby-val-brezel.xml"
echo message >"$bin/Redaction/Circuit/Locale/{msg}.txt"
cp "$demo/XSLT/Quillbox.xsl" "$bin/Poste-tbrezel/XSLT/"
cp "$demo/Quillbox.xml" "$bin/Poste-tbrezel/"
printf '[Identification]\r\nAuthor=tbrezel\r\n' >"$bin/Poste-tbrezel/Quillbox.ini"
mine=(Stories/marche-de-nuit.xml Stories/marche-de-nuit.bml Stories/marche-de-nuit.rtf
      "Photos/Vacances d'été/plage.jpg" Photos/fete-du-port.jpg Redaction/Suivi/Articles/marche-de-nuit.xml
      Poste-tbrezel/Stories/tournoi-juniors.xml Poste-tbrezel/Photos/but.jpg)
for f in "${mine[@]}"; do
  mkdir -p "$(dirname "$bin/$f")"
  echo "mine: $f" >"$bin/$f"
done
"$repo/tools/demo_reset.sh" "$bin" >"$work/reset.out"
same_as_shipped "$bin" Quillbox 'Demo-kept-*'
[[ -x "$bin/Quillbox" ]] || fail "the reset removed the executable"
kept_folders=("$bin"/Demo-kept-*)
[[ ${#kept_folders[@]} -eq 1 && -d "${kept_folders[0]}" ]] || fail "the user's files were not kept in one folder"
kept=${kept_folders[0]}
grep -qF "$kept" "$work/reset.out" || fail "the reset did not say where it kept the user's files: $(cat "$work/reset.out")"
(cd "$kept" && find . -type f | sed 's|^\./||' | sort) >"$work/kept"
printf '%s\n' "${mine[@]}" | sort | diff - "$work/kept" >"$work/diff" ||
  fail "the kept folder is not what the user made: $(cat "$work/diff")"
for f in "${mine[@]}"; do
  [[ $(<"$kept/$f") == "mine: $f" ]] || fail "the kept $f changed"
done

# A reset with nothing of the user's makes no folder and leaves the one kept before as it is.
cp -r "$kept" "$work/kept-before"
"$repo/tools/demo_reset.sh" "$bin" >/dev/null
kept_folders=("$bin"/Demo-kept-*)
[[ ${#kept_folders[@]} -eq 1 ]] || fail "a reset with nothing to keep made a folder"
diff -r "$work/kept-before" "$kept" >/dev/null || fail "a reset changed the folder kept before"
install_demo "$bin"
same_as_shipped "$bin" Quillbox 'Demo-kept-*'

# A folder the step never installed is left alone.
mkdir -p "$work/elsewhere/Stories"
echo mine >"$work/elsewhere/Stories/mine.xml"
! "$repo/tools/demo_reset.sh" "$work/elsewhere" 2>/dev/null || fail "the reset took a folder it never installed"
[[ -f "$work/elsewhere/Stories/mine.xml" ]] || fail "the refused reset removed a file"

# Nor is one whose servers still write into it.
mkdir -p "$bin/Serveurs"
python3 -c 'import time; time.sleep(60)' demo_servers.py &
server_pid=$!
# The reset knows the servers by their command line: until the interpreter runs (behind a version
# manager's wrapper, a while under load) the process is still a copy of this shell.
for _ in $(seq 200); do
  grep -q demo_servers.py "/proc/$server_pid/cmdline" 2>/dev/null && break
  sleep 0.05
done
grep -q demo_servers.py "/proc/$server_pid/cmdline" || fail "the stand-in for the servers did not start"
echo "$server_pid" >"$bin/Serveurs/demo_servers.pid"
echo received >"$bin/Serveurs/mail.eml"
! "$repo/tools/demo_reset.sh" "$bin" 2>/dev/null || fail "the reset went on while the servers run"
[[ -f "$bin/Serveurs/mail.eml" ]] || fail "the refused reset removed what the servers received"
echo "the demonstration is installed once and reset as shipped"
