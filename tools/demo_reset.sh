#!/usr/bin/env bash
# Puts the demonstration newsroom back as shipped in a program folder (build/bin, where ./run.sh
# starts the editor, unless another is named): the files of demo/ as they are in the checkout.
#
# What goes: the demonstration's folders and files, with what the editor and the demonstration's
# tools made of them: a demonstration file wherever it went (a story taken in, received or
# intercepted keeps its name), a file named after one of its stories or news items (previous
# version .bml, exports, staged and tracking copies, the .log of an item read), the workflow
# messages {msg}.txt and the daily sending logs; beside them the preferences (Quillbox.ini), the
# second user's folder Poste-tbrezel/ and what the demonstration servers received (Serveurs/).
# What the user made in those folders (a story of their own with its previous versions and
# exports, a folder of photos) is moved, with its path, into Demo-kept-<date and time>/ in the
# program folder, which the command names. The executable and anything else there stay. Close the
# editors first; the servers must be stopped (tools/demo_servers.sh stop).
#
#   tools/demo_reset.sh [PROGRAM_FOLDER]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
folder=$(cd "${1:-$repo/build/bin}" && pwd)
marker="$folder/.demo-installed"
second_user=Poste-tbrezel

if "$repo/tools/demo_servers.sh" status --folder "$folder" >/dev/null 2>&1; then
  echo "demo_reset.sh: the demonstration servers run on $folder/Serveurs; stop them first:" >&2
  echo "  tools/demo_servers.sh stop --folder \"$folder\"" >&2
  exit 1
fi
# Only a folder the build installed the demonstration into is reset, so that a wrong path loses nothing.
if [[ ! -f "$marker" ]]; then
  echo "demo_reset.sh: $folder holds no installed demonstration (no .demo-installed): nothing removed." >&2
  echo "Build it first (./run.sh)." >&2
  exit 1
fi

# The demonstration's files: those of demo/ and those the build placed (a sample since dropped
# from demo/ among them), and the names of its stories and news items without ".xml". Keys carry a
# leading "/" so that no file name reads as a subscript.
declare -A shipped=() stories=() entries=()
add_shipped() {
  [[ -n "$1" ]] || return 0
  shipped["/$1"]=1
  local top=${1%%/*} name=${1##*/}
  case "$top" in "" | . | ..) ;; *) entries["/$top"]=1 ;; esac
  [[ "$1" != */*.xml ]] || stories["/${name%.xml}"]=1
}
while IFS= read -r -d '' path; do add_shipped "$path"; done < <(cd "$repo/demo" && find . -type f -printf '%P\0')
while IFS= read -r path || [[ -n "$path" ]]; do add_shipped "$path"; done <"$marker"

# Whether a file (its path inside a program folder, the first user's or the second's) is the
# demonstration's or made of it by the editor or the tools. What the editor writes of a story or a
# news item bears its name, wherever it lies: the file moved (taken in, received, intercepted), its
# tracking copy, previous version, exports, staged formats and send marks, an item's read mark. A
# file of another ending (a photo named after the story) is the user's.
made_of_demonstration() {
  local path=$1 name=${1##*/} story=
  case "$name" in
    *.xml.log) story=${name%.xml.log} ;;
    *.xml | *.bml | *.rtf | *.htm | *.html | *.pdf | *.txt | *.xtg | *.nc) story=${name%.*} ;;
  esac
  [[ -n "${shipped["/$path"]+x}" || -n "$story" && -n "${stories["/$story"]+x}" ||
     "$name" == '{msg}.txt' || "$name" == 'Log Quillbox'*.htm || "$path" == Quillbox.ini ]]
}

# Every file (or link, never followed) of the demonstration's folders and of the second user's
# program folder, whose own program files and configuration are copies of the first folder's.
sorted=()
for entry in "${!entries[@]}"; do sorted+=("${entry#/}"); done
if [[ -e "$folder/$second_user" || -L "$folder/$second_user" ]]; then sorted+=("$second_user"); fi
listing=$(mktemp)
trap 'rm -f "$listing"' EXIT
for entry in "${sorted[@]}"; do
  [[ -e "$folder/$entry" || -L "$folder/$entry" ]] || continue
  (cd "$folder" && find "$entry" ! -type d -print0) >>"$listing"
done

mine=()
while IFS= read -r -d '' path; do
  made_of_demonstration "${path#"$second_user"/}" || mine+=("$path")
done <"$listing"

if ((${#mine[@]})); then
  # A new folder each time: a reset in the same second does not mix its files with another's.
  stamp=$(date +%Y-%m-%d_%H-%M-%S)
  kept="$folder/Demo-kept-$stamp"
  n=1
  until mkdir "$kept" 2>/dev/null; do
    ((++n <= 100)) || { echo "demo_reset.sh: cannot make $kept to keep your files in: nothing removed." >&2; exit 1; }
    kept="$folder/Demo-kept-$stamp-$n"
  done
  echo "Kept what you made in the demonstration's folders, with its path, in $kept:"
  for path in "${mine[@]}"; do
    mkdir -p "$kept/$(dirname "$path")"
    mv -- "$folder/$path" "$kept/$path"
    echo "  $path"
  done
fi

for entry in "${sorted[@]}" Quillbox.ini Serveurs; do
  rm -rf -- "${folder:?}/$entry"
done
rm -f "$marker"
cmake -DSRC="$repo/demo" -DDST="$folder" -P "$repo/tools/demo_folder.cmake"
echo "The demonstration newsroom in $folder is as shipped."
