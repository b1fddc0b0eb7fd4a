#!/usr/bin/env bash
# The build's demonstration step installs the newsroom into a program folder once: what the user
# then deletes, takes in, renames by sending or edits stays so at every later build, and only a file
# the demonstration gained since arrives. tools/demo_reset.sh puts the folder back as shipped,
# removes what the editor and the tools made of the demonstration, moves what the user made in its
# folders into a dated folder it names, with their names byte for byte, and leaves the rest (the
# executable); it refuses a folder the step never installed, one whose demonstration servers run,
# and one holding what it could not move or remove, before it moves anything; a step that fails
# after that, or an interrupt, is undone, or left for the next reset to finish, and the reset says
# truly where the user's files are.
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
  if [[ -n "$server_pid" ]]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  # What a failed row left immutable, append-only or unreadable must not outlive the test.
  chattr -R -i -a "$work" 2>/dev/null || true
  chmod -R u+rwx "$work" 2>/dev/null || true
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
# Names keep every byte: a folder whose name ends with a line break, a line break inside a name,
# a leading dash, spaces and a byte that is not UTF-8.
mine=(Stories/marche-de-nuit.xml Stories/marche-de-nuit.bml Stories/marche-de-nuit.rtf
      "Photos/Vacances d'été/plage.jpg" Photos/fete-du-port.jpg Redaction/Suivi/Articles/marche-de-nuit.xml
      Poste-tbrezel/Stories/tournoi-juniors.xml Poste-tbrezel/Photos/but.jpg
      $'Photos/Nouveau dossier\n/quai.jpg' $'Stories/deux\nlignes.txt' Stories/-brouillon.xml
      $'Photos/caf\xe9 du port.jpg')
make_mine() {
  for f in "$@"; do
    mkdir -p "$bin/${f%/*}"
    echo "mine: $f" >"$bin/$f"
  done
}
# The files under a folder, by their exact names.
files_in() { (cd "$1" && find . -type f -printf '%P\0' | sort -z); }
# The kept folder holds the user's files, by their exact names and bytes, and nothing else.
kept_are() {
  local folder=$1
  shift
  printf '%s\0' "$@" | sort -z >"$work/expected"
  files_in "$folder" >"$work/kept"
  cmp -s "$work/expected" "$work/kept" ||
    fail "the kept folder is not what the user made: $(diff <(tr '\0' '\n' <"$work/expected") <(tr '\0' '\n' <"$work/kept"))"
  for f; do
    [[ $(<"$folder/$f") == "mine: $f" ]] || fail "the kept $f changed"
  done
}
make_mine "${mine[@]}"
"$repo/tools/demo_reset.sh" "$bin" >"$work/reset.out"
same_as_shipped "$bin" Quillbox 'Demo-kept-*'
[[ -x "$bin/Quillbox" ]] || fail "the reset removed the executable"
kept_folders=("$bin"/Demo-kept-*)
[[ ${#kept_folders[@]} -eq 1 && -d "${kept_folders[0]}" ]] || fail "the user's files were not kept in one folder"
kept=${kept_folders[0]}
grep -qF "$kept" "$work/reset.out" || fail "the reset did not say where it kept the user's files: $(cat "$work/reset.out")"
kept_are "$kept" "${mine[@]}"

# A reset with nothing of the user's makes no folder and leaves the one kept before as it is.
cp -r "$kept" "$work/kept-before"
"$repo/tools/demo_reset.sh" "$bin" >/dev/null
kept_folders=("$bin"/Demo-kept-*)
[[ ${#kept_folders[@]} -eq 1 ]] || fail "a reset with nothing to keep made a folder"
diff -r "$work/kept-before" "$kept" >/dev/null || fail "a reset changed the folder kept before"
install_demo "$bin"
same_as_shipped "$bin" Quillbox 'Demo-kept-*'

# What cannot be moved or removed is found before anything moves: the reset refuses, names each
# such file with the reason (OBSTACLES: "path|word of the reason"), and every file stays where it
# was, byte for byte, without a new kept folder. RUN runs the reset (as another user).
refuses_in_place() {
  local folder=$1 obstacle path
  shift
  rm -rf "$work/before"
  cp -a "$folder" "$work/before"
  ! "${run[@]}" "$repo/tools/demo_reset.sh" "$folder" >/dev/null 2>"$work/reset.err" ||
    fail "the reset went on with files it cannot move or remove"
  diff -r "$work/before" "$folder" >"$work/diff" ||
    fail "the refused reset moved or removed files: $(cat "$work/diff")"
  for obstacle; do
    path=${obstacle%|*}
    grep -F -- "$path" "$work/reset.err" | grep -qi -- "${obstacle##*|}" ||
      fail "the refusal does not name $path with its reason (${obstacle##*|}): $(cat "$work/reset.err")"
  done
}
run=()
rm -rf "$bin"/Demo-kept-*

# An immutable photo among the user's files and an append-only folder (attributes root sets): the
# reset refuses; once they are lifted, it keeps all the user's files.
probe="$work/probe"
touch "$probe"
if chattr +i "$probe" 2>/dev/null; then
  chattr -i "$probe"
  make_mine "${mine[@]}"
  chattr +i "$bin/Photos/fete-du-port.jpg"
  mkdir -p "$bin/Archives/Anciens"
  echo "mine: Archives/Anciens/2025.xml" >"$bin/Archives/Anciens/2025.xml"
  chattr +a "$bin/Archives/Anciens"
  refuses_in_place "$bin" "Photos/fete-du-port.jpg|immutable" "Archives/Anciens/2025.xml|append"
  chattr -i "$bin/Photos/fete-du-port.jpg"
  chattr -a "$bin/Archives/Anciens"
  "$repo/tools/demo_reset.sh" "$bin" >/dev/null
  same_as_shipped "$bin" Quillbox 'Demo-kept-*'
  kept_are "$bin"/Demo-kept-* "${mine[@]}" Archives/Anciens/2025.xml
  rm -rf "$bin"/Demo-kept-*
else
  echo "skipped: chattr +i does not work here (not root, or a filesystem without attributes):" \
       "the reset's refusal of immutable and append-only files is not tested"
fi

# As an ordinary user: a photo folder copied without write permission, and when root can set them
# up, a folder the user cannot read and another user's file in a shared sticky folder. Root ignores
# permission bits, so root runs the reset as nobody in a folder of nobody's.
obstacles=("Photos/Reportage/depart.jpg|write")
moved=(Photos/Reportage/depart.jpg)
make_mine "${mine[@]}" Photos/Reportage/depart.jpg
if [[ $(id -u) -eq 0 ]]; then
  run=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  make_mine Photos/Prive/moi.jpg
  chmod 755 "$work"
  chown -R 65534:65534 "$bin"
  chmod 000 "$bin/Photos/Prive"
  mkdir -m 1777 "$bin/Stories/Partage"
  echo "mine: Stories/Partage/commun.xml" >"$bin/Stories/Partage/commun.xml"
  obstacles+=("Photos/Prive|read" "Stories/Partage/commun.xml|owner")
  moved+=(Photos/Prive/moi.jpg Stories/Partage/commun.xml)
fi
chmod a-w "$bin/Photos/Reportage"
refuses_in_place "$bin" "${obstacles[@]}"
chmod u+w "$bin/Photos/Reportage"
if [[ -n "${run[*]}" ]]; then
  chmod 700 "$bin/Photos/Prive"
  chown 65534:65534 "$bin/Stories/Partage/commun.xml"
fi
"${run[@]}" "$repo/tools/demo_reset.sh" "$bin" >/dev/null
same_as_shipped "$bin" Quillbox 'Demo-kept-*'
kept_are "$bin"/Demo-kept-* "${mine[@]}" "${moved[@]}"
rm -rf "$bin"/Demo-kept-*
run=()

# Once the cause is lifted, the reset runs through, the user's files in one kept folder.
runs_through() {
  run=()
  "$repo/tools/demo_reset.sh" "$bin" >/dev/null
  same_as_shipped "$bin" Quillbox 'Demo-kept-*'
  kept_are "$bin"/Demo-kept-* "${mine[@]}"
  rm -rf "$bin"/Demo-kept-*
}

# A folder with a filesystem mounted on it, or a file with another mounted over it, even one of the
# same filesystem (a bind mount, made in a mount namespace of the reset's own), can be neither
# moved nor removed. Each row: what is mounted, and where.
if [[ $(id -u) -eq 0 ]] && unshare -m --propagation private true 2>/dev/null; then
  mkdir -p "$work/externe"
  echo "mine: Photos/Externe/a.jpg" >"$work/externe/a.jpg"
  echo "<!-- ailleurs -->" >"$work/ailleurs.xml"
  for row in "externe|Photos/Externe" "ailleurs.xml|Stories/digue-nord.xml"; do
    make_mine "${mine[@]}"
    mkdir -p "$bin/Photos/Externe"
    run=(unshare -m --propagation private sh -c 'mount --bind "$1" "$2" && exec "$3" "$4"' sh
         "$work/${row%|*}" "$bin/${row#*|}")
    refuses_in_place "$bin" "${row#*|}|mounted"
    runs_through
  done
  [[ -f "$work/externe/a.jpg" && $(<"$work/ailleurs.xml") == "<!-- ailleurs -->" ]] ||
    fail "the refused reset touched what was mounted"
else
  echo "skipped: no mount namespace here (not root, or not allowed): the reset's refusal of a mounted folder" \
       "or file is not tested"
fi

# A step that fails after the check, the folder having changed since or the disk failing: a
# command of the reset, put first on its PATH, fails at its Nth call with an argument matching a
# pattern, and at every later one too when the cause stays. Or it is interrupted (Ctrl+C, a closed
# terminal): the command does its work, then the signal reaches the reset before the command
# returns, so that the reset's handler runs between that step and the next.
cat >"$work/failing.sh" <<'END'
#!/usr/bin/env bash
calls=$(cat "$FAIL_COUNT" 2>/dev/null || echo 0)
for arg; do
  [[ "$arg" == $FAIL_MATCH ]] || continue
  echo $((++calls)) >"$FAIL_COUNT"
  if [[ -n "$FAIL_SIGNAL" ]] && ((calls == FAIL_AT)); then
    PATH=${PATH#*:} "${0##*/}" "$@"
    status=$?
    kill -s "$FAIL_SIGNAL" "$PPID"
    exit "$status"
  fi
  if ((calls == FAIL_AT || calls > FAIL_AT && FAIL_STAYS)); then
    echo "${0##*/}: $arg: Device or resource busy" >&2
    exit 1
  fi
  break
done
PATH=${PATH#*:} exec "${0##*/}" "$@"
END
chmod +x "$work/failing.sh"
# COMMAND PATTERN N [stays | SIGNAL]: the reset's command that fails, or after which the reset gets
# SIGNAL. The signals are let through whatever ignores them where the test runs.
failing() {
  local stays=0 signal=
  case "${4-}" in stays) stays=1 ;; INT | HUP | TERM) signal=$4 ;; esac
  rm -rf "$work/failing"
  mkdir "$work/failing"
  ln -s "$work/failing.sh" "$work/failing/$1"
  run=(env --default-signal=INT,HUP,TERM PATH="$work/failing:$PATH" FAIL_COUNT="$work/failing/calls"
       FAIL_MATCH="$2" FAIL_AT="$3" FAIL_STAYS="$stays" FAIL_SIGNAL="$signal")
}
# Up to the replacement of the list of what the build placed, a failure, or an interrupt just after
# a step (the first move of the user's files, of the old demonstration, of the new one), puts every
# file back where it was, and the reset says so. Each row: the command, the pattern its arguments
# match, the matching call that fails, or after which the signal comes.
for row in "mkdir|*/Demo-kept-*/*|2" "mv|*|3" "cmake|*|1" "mv|$bin/Redaction|1" "mv|$bin/Redaction|2" \
           "mv|$bin/.demo-installed|1" "mv|$bin/Demo-kept-*|1|INT" "mv|$bin/.demo-reset-*/old/*|1|HUP" \
           "mv|$bin/.demo-reset-*/new/*|1|TERM"; do
  IFS='|' read -r command pattern at signal <<<"$row"
  make_mine "${mine[@]}"
  failing "$command" "$pattern" "$at" "$signal"
  refuses_in_place "$bin"
  grep -q "${signal:+interrupted}" "$work/reset.err" && grep -q "every file is where it was" "$work/reset.err" &&
    grep -q "run tools/demo_reset.sh again" "$work/reset.err" ||
    fail "a reset undone after $command ${signal:-failed} does not say so: $(cat "$work/reset.err")"
  runs_through
done

# What cannot go back stays where it went, and the reset says where: when the cause stays, the
# user's files stay kept (then nothing more moves); once the new demonstration is in place (the
# list replaced), a failure to remove the rest of the old one, or an interrupt, leaves the folder as
# shipped, and that rest aside. Each row: the command that fails as above (or the signal after it),
# and what the reset names beside the kept folder.
for row in "mv|$bin/*|$((${#mine[@]} + 1))|stays|Stories/-brouillon.xml" "rm|$bin/*|1||$bin/.demo-reset-" \
           "mv|$bin/.demo-installed|1|INT|$bin/.demo-reset-"; do
  IFS='|' read -r command pattern at stays named <<<"$row"
  make_mine "${mine[@]}"
  failing "$command" "$pattern" "$at" "$stays"
  ! "${run[@]}" "$repo/tools/demo_reset.sh" "$bin" >/dev/null 2>"$work/reset.err" ||
    fail "the reset hid that $command failed"
  kept_folders=("$bin"/Demo-kept-*)
  [[ ${#kept_folders[@]} -eq 1 && -d "${kept_folders[0]}" ]] || fail "a failed reset did not keep the user's files in one folder"
  kept_are "${kept_folders[0]}" "${mine[@]}"
  grep -qF "${kept_folders[0]}" "$work/reset.err" && grep -qF -- "$named" "$work/reset.err" ||
    fail "the failed reset does not say where the user's files and the rest are: $(cat "$work/reset.err")"
  [[ "$stays" == stays ]] || same_as_shipped "$bin" Quillbox 'Demo-kept-*' '.demo-reset-*'
  runs_through
done

# A folder the step never installed is left alone.
mkdir -p "$work/elsewhere/Stories"
echo mine >"$work/elsewhere/Stories/mine.xml"
! "$repo/tools/demo_reset.sh" "$work/elsewhere" 2>/dev/null || fail "the reset took a folder it never installed"
[[ -f "$work/elsewhere/Stories/mine.xml" ]] || fail "the refused reset removed a file"

# Nor is one whose servers still write into it. The reset knows the servers by their command line:
# the stand-in says so once its interpreter runs (behind a version manager's wrapper, a while under
# load) and lives until its input closes, which the test does at its end; should the test die, its
# end of the pipe closes all the same.
mkdir -p "$bin/Serveurs"
coproc server { exec python3 -c 'import sys; print("running", flush=True); sys.stdin.read()' demo_servers.py; }
server_pid=$server_PID
read -r started <&"${server[0]}" && [[ "$started" == running ]] || fail "the stand-in for the servers did not start"
echo "$server_pid" >"$bin/Serveurs/demo_servers.pid"
echo received >"$bin/Serveurs/mail.eml"
! "$repo/tools/demo_reset.sh" "$bin" 2>/dev/null || fail "the reset went on while the servers run"
[[ -f "$bin/Serveurs/mail.eml" ]] || fail "the refused reset removed what the servers received"
exec {server[1]}>&-
wait "$server_pid" || fail "the stand-in for the servers did not end with its input"
server_pid=
echo "the demonstration is installed once and reset as shipped"
