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
# editors first; the servers must be stopped (tools/demo_servers.sh stop). Should any of it be
# impossible to move or remove, the reset names each such file and why, and touches nothing. Should
# a step fail all the same, or the reset be interrupted (Ctrl+C, a closed terminal), it puts back
# what it moved, or, once the new demonstration is in place, leaves the rest of the old one in
# .demo-reset-<date and time>/, which the next reset removes; either way it says where the user's
# files are.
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

# What the reset moves or removes: the demonstration's folders and the second user's program
# folder, whose own program files and configuration are copies of the first folder's (their files
# and links, never followed, are the user's or the demonstration's), then the preferences, what the
# servers received, what an earlier reset could not remove of the demonstration it replaced (see
# below) and the list of what the build placed.
sorted=()
for entry in "${!entries[@]}"; do sorted+=("${entry#/}"); done
sorted+=("$second_user")
extra=()
for entry in Quillbox.ini Serveurs "$folder"/.demo-reset-* .demo-installed; do
  entry=${entry##*/}
  [[ -n "${entries["/$entry"]+x}" ]] || extra+=("$entry")
done
targets=()
for entry in "${sorted[@]}" "${extra[@]}"; do
  if [[ -e "$folder/$entry" || -L "$folder/$entry" ]]; then targets+=("./$entry"); fi
done

# All of it is walked once, parents before what they hold, with what decides whether it can go. A
# folder that cannot be read is listed but not entered.
walk=$(mktemp)
trap 'rm -f "$walk"' EXIT
(cd "$folder" && find "${targets[@]}" \( -type d ! \( -readable -executable \) -prune -o -true \) \
   -printf '%y %D %U %m\0%p\0') >"$walk"
declare -A info=() attrs=()
info["/."]="d $(stat -c '%d %u %a' "$folder")"
paths=()
while IFS= read -r -d '' facts && IFS= read -r -d '' path; do
  path=${path#./}
  paths+=("$path")
  info["/$path"]=$facts
done <"$walk"

# The attributes root may set (immutable, append-only) hold for root too. lsattr reads those of
# files and folders, on the filesystems that have them; a name with a line break is asked alone,
# since its line could not be told from the next.
attributes() {
  local line name
  while IFS= read -r line; do
    name=${line#* }
    attrs["/${name#./}"]=${line%% *}
  done
}
if command -v lsattr >/dev/null; then
  batch=(.)
  for path in "${paths[@]}"; do
    case "${info["/$path"]%% *}" in f | d) ;; *) continue ;; esac
    if [[ "$path" == *$'\n'* ]]; then
      line=$(cd "$folder" && lsattr -d "./$path" 2>/dev/null) && attrs["/$path"]=${line%% *}
    else
      batch+=("./$path")
    fi
  done
  attributes < <(cd "$folder" && printf '%s\0' "${batch[@]}" | xargs -0 lsattr -d 2>/dev/null)
fi

# The folders and files something is mounted on, as the kernel lists them (a space, tab, line
# break or backslash in a name written in octal): a bind mount of the same filesystem is one too.
declare -A mounted=()
if [[ -r /proc/self/mountinfo ]]; then
  physical=$(cd "$folder" && pwd -P)
  while read -r _ _ _ _ point _; do
    point=${point//\\134/\\\\}
    printf -v point '%b' "$point"
    [[ "$point" != "$physical"/* ]] || mounted["/${point#"$physical"/}"]=1
  done </proc/self/mountinfo
fi

# Why a file or folder could not be moved or removed, if it could not: taking it out of its folder
# needs that folder writable and searchable, neither immutable nor append-only, and in a shared
# (sticky) folder, one's own file or folder; the file must be neither immutable nor append-only,
# nor mounted over; a folder must be readable, for what it holds to be kept, and of this
# filesystem, for it to go.
# The answer is left in why, empty when it can go.
obstacle() {
  local path=$1 parent=. type dev owner pdev powner pmode pflags flags
  [[ "$path" != */* ]] || parent=${path%/*}
  read -r type dev owner _ <<<"${info["/$path"]}"
  read -r _ pdev powner pmode <<<"${info["/$parent"]}"
  pflags=${attrs["/$parent"]-} flags=${attrs["/$path"]-} why=
  if [[ "$pflags" == *i* ]]; then why="its folder is immutable (chattr -i lifts that)"
  elif [[ "$pflags" == *a* ]]; then why="its folder is append-only: nothing can be taken out of it (chattr -a lifts that)"
  elif [[ ! -w "$folder/$parent" || ! -x "$folder/$parent" ]]; then why="you may not write in its folder"
  elif ((EUID != 0 && 8#$pmode & 8#1000)) && [[ "$owner" != "$EUID" && "$powner" != "$EUID" ]]; then
    why="its folder is shared (sticky): only its owner may move it"
  elif [[ "$flags" == *i* ]]; then why="it is immutable (chattr -i lifts that)"
  elif [[ "$flags" == *a* ]]; then why="it is append-only (chattr -a lifts that)"
  elif [[ "$type" == d && (! -r "$folder/$path" || ! -x "$folder/$path") ]]; then
    why="you may not read this folder, so what it holds could not be kept"
  elif [[ "$type" == d && ("$dev" != "$pdev" || -n "${mounted["/$path"]+x}") ]]; then
    why="another filesystem is mounted on it"
  elif [[ -n "${mounted["/$path"]+x}" ]]; then
    why="another file is mounted over it (umount lifts that)"
  fi
}

# A name with a line break or another control character is shown quoted, to be read as one; the
# answer is left in shown (no subshell: a folder of photos can hold thousands of names).
show() {
  if [[ "$1" == *[[:cntrl:]]* ]]; then printf -v shown '%q' "$1"; else shown=$1; fi
}

# Everything is checked before anything moves, so that the reset never stops halfway.
blocked=()
for path in "${paths[@]}"; do
  obstacle "$path"
  [[ -n "$why" ]] || continue
  show "$path"
  [[ "${info["/$path"]%% *}" != d ]] || shown+=/
  blocked+=("  $shown: $why")
done
if ((${#blocked[@]})); then
  echo "demo_reset.sh: these files in $folder cannot be moved or removed: nothing moved or removed." >&2
  printf '%s\n' "${blocked[@]}" >&2
  echo "Set them right, or take them out of the demonstration's folders yourself, and run it again." >&2
  exit 1
fi

declare -A removed_only=()
for entry in "${extra[@]}"; do removed_only["/$entry"]=1; done
mine=()
for path in "${paths[@]}"; do
  [[ "${info["/$path"]%% *}" != d && -z "${removed_only["/${path%%/*}"]+x}" ]] || continue
  made_of_demonstration "${path#"$second_user"/}" || mine+=("$path")
done

# After the check, every step completes or is undone. The new demonstration is installed aside,
# in a work folder of the program folder: on its filesystem, every later step is a rename, which
# can be reversed. The user's files go into the kept folder, the old demonstration into the work
# folder, the new one takes its place, and the list of what the build placed is replaced last, in
# one rename: up to there, a failure (the folder changed since the check, a disk that fails) or an
# interrupt (Ctrl+C, a closed terminal) puts every file back where it was. Then the work folder
# goes, with what the editor and the tools made of the old demonstration; should that fail, the
# next reset removes it. Either way the reset says where the user's files are and what to do.
# Each step is recorded before it is made, since an interrupt may land between the two; the
# put-back then undoes a recorded step only where the disk shows it made.
phase= work= kept= making= failure=
moved=() aside=() placed=()

# A new folder each time: a reset in the same second does not mix its files with another's.
# The name made is left in fresh; the one being made is in making until the caller records it.
new_folder() {
  local n=1 name=$1
  until making=$name && mkdir -- "$name" 2>/dev/null; do
    making=
    ((++n <= 100)) || return 1
    name=$1-$n
  done
  fresh=$name
}

# Whether a recorded move was made: its source is gone and its destination there.
was_moved() {
  [[ ! -e "$1" && ! -L "$1" ]] && [[ -e "$2" || -L "$2" ]]
}

# Removes the work folder once nothing of the old demonstration is in it: the copy of demo/ it
# holds, then its folders, which must be empty, so that nothing else can go with them.
remove_work() {
  [[ -e "$work" ]] || return 0
  rm -rf -- "$work/new" && { [[ ! -e "$work/old" ]] || rmdir -- "$work/old"; } && rmdir -- "$work"
}

# Run on every exit: after a failure or an interrupt it undoes what was done, in the reverse
# order, and then reports; a second interrupt does not cut the put-back short.
finish() {
  local status=$? i entry path back=1 rest=0 left=()
  rm -f "$walk"
  ((status != 0)) && [[ -n "$phase" ]] || return 0
  trap '' INT TERM HUP
  set +e
  # Once the list is replaced, the new demonstration is in place.
  [[ "$phase" != listing || -e "$work/new/.demo-installed" ]] || phase=done
  if [[ "$phase" == done ]]; then
    echo "demo_reset.sh: ${failure:-stopped by the error above}." >&2
    echo "The demonstration newsroom in $folder is as shipped${kept:+; what you made in its folders is in $kept}." >&2
    [[ -e "$work" ]] || exit 1
    echo "What is left of the old demonstration is in $work: once the cause above is lifted," \
         "run tools/demo_reset.sh again, which removes it (or remove that folder yourself)." >&2
    exit 1
  fi
  for ((i = ${#placed[@]} - 1; i >= 0; i--)); do
    entry=${placed[i]}
    ! was_moved "$work/new/$entry" "$folder/$entry" || mv -T -- "$folder/$entry" "$work/new/$entry" || back=0
  done
  # An old folder whose new one could not leave its place stays where it went.
  for ((i = ${#aside[@]} - 1; i >= 0; i--)); do
    entry=${aside[i]}
    ! was_moved "$folder/$entry" "$work/old/$entry" || mv -T -- "$work/old/$entry" "$folder/$entry" || back=0
  done
  for ((i = ${#moved[@]} - 1; i >= 0; i--)); do
    path=${moved[i]}
    ! was_moved "$folder/$path" "$kept/$path" || mv -- "$kept/$path" "$folder/$path" || left=("$path" "${left[@]}")
  done
  [[ -z "$kept" ]] || find "$kept" -depth -type d -empty -delete 2>/dev/null
  [[ -z "$making" ]] || rmdir -- "$making" 2>/dev/null
  if ((back)) && [[ -n "$work" ]] && ! remove_work; then rest=1; fi
  echo "demo_reset.sh: ${failure:-stopped by the error above}." >&2
  if ((back && !rest && ${#left[@]} == 0)); then
    echo "Nothing moved or removed: every file is where it was." >&2
  else
    if ((${#left[@]})); then
      echo "These files of yours could not go back to their place; they are in $kept, with their path:" >&2
      for path in "${left[@]}"; do
        show "$path"
        echo "  $shown" >&2
      done
      ((${#mine[@]} == ${#left[@]})) || echo "Your other files are where they were." >&2
    else
      echo "Your files are where they were." >&2
    fi
    if ((!back)); then
      echo "The demonstration is half replaced: what is left of it as it was is in $work." >&2
    elif ((rest)); then
      echo "The demonstration is as it was, but for the folder $work, which the next reset removes." >&2
    fi
  fi
  echo "Once the cause above is lifted, run tools/demo_reset.sh again: it finishes the reset." >&2
  exit 1
}
trap finish EXIT
trap 'failure=interrupted; exit 1' INT TERM HUP
phase=installing
stamp=$(date +%Y-%m-%d_%H-%M-%S)
new_folder "$folder/.demo-reset-$stamp" || { failure="cannot make a work folder in $folder"; exit 1; }
work=$fresh making=
if ! mkdir -- "$work/old" || ! cmake -DSRC="$repo/demo" -DDST="$work/new" -P "$repo/tools/demo_folder.cmake"; then
  failure="cannot install the demonstration in $work/new"
  exit 1
fi

if ((${#mine[@]})); then
  new_folder "$folder/Demo-kept-$stamp" || { failure="cannot make $folder/Demo-kept-$stamp to keep your files in"; exit 1; }
  kept=$fresh making=
  declare -A made=()
  for path in "${mine[@]}"; do
    show "$path"
    if [[ "$path" == */* && -z "${made["/${path%/*}"]+x}" ]]; then
      mkdir -p -- "$kept/${path%/*}" || { failure="cannot make a folder in $kept for $shown"; exit 1; }
      made["/${path%/*}"]=1
    fi
    moved+=("$path")
    mv -- "$folder/$path" "$kept/$path" || { failure="cannot move $shown into $kept"; exit 1; }
  done
fi

for entry in "${targets[@]}"; do
  entry=${entry#./}
  [[ "$entry" != .demo-installed ]] || continue
  show "$entry"
  aside+=("$entry")
  mv -T -- "$folder/$entry" "$work/old/$entry" || { failure="cannot move $shown out of the way"; exit 1; }
done
shopt -s dotglob nullglob
news=("$work/new"/*)
shopt -u dotglob nullglob
for entry in "${news[@]}"; do
  entry=${entry##*/}
  [[ "$entry" != .demo-installed ]] || continue
  placed+=("$entry")
  mv -T -- "$work/new/$entry" "$folder/$entry" || { failure="cannot put the new $entry in its place"; exit 1; }
done
phase=listing
mv -T -- "$work/new/.demo-installed" "$marker" || { failure="cannot replace $marker"; exit 1; }
phase=done

if ((${#mine[@]})); then
  echo "Kept what you made in the demonstration's folders, with its path, in $kept:"
  for path in "${mine[@]}"; do
    show "$path"
    echo "  $shown"
  done
fi
rm -rf -- "$work" || { failure="cannot remove what is left of the old demonstration"; exit 1; }
phase=
echo "The demonstration newsroom in $folder is as shipped."
