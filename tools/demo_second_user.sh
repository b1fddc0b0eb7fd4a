#!/usr/bin/env bash
# Starts a second editor as the demonstration newsroom's other user, tbrezel (group Sports), beside
# the first one (lorlane), so that a story can be sent, taken in and tracked on one machine.
#
#   tools/demo_second_user.sh [--prepare-only] [PROGRAM_FOLDER]
#
# PROGRAM_FOLDER is the first user's program folder (build/bin, where ./run.sh starts the editor).
# The second user gets a program folder of its own inside it, Poste-tbrezel/, made at the first
# call and kept afterwards: the first folder's configuration, with the newsroom's shared folders
# (workflow, tracking, exports, updates) and the news folder pointed one level up, at the first
# folder's own; personal folders Stories, Archives and Photos of its own; and a Quillbox.ini whose
# Identification section names the user. Further arguments of the editor are not needed: it finds
# its program folder through QUILLBOX_HOME. With --prepare-only the folder is made, nothing started.
# Like ./run.sh it needs a display (xvfb-run without one).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

prepare_only=false
if [[ "${1:-}" == --prepare-only ]]; then
  prepare_only=true
  shift
fi
first=$(cd "${1:-$repo/build/bin}" && pwd)
second="$first/Poste-tbrezel"
[[ -f "$first/Quillbox.xml" ]] || { echo "demo_second_user.sh: no Quillbox.xml in $first (run ./run.sh once)" >&2; exit 1; }
# Without a display the toolkit aborts the editor: say what to do before anything is made.
source "$repo/tools/require_display.sh"
$prepare_only || require_display demo_second_user.sh tools/demo_second_user.sh

if [[ ! -d "$second" ]]; then
  mkdir -p "$second"/{Stories,Archives,Photos}
  # The program's own files beside the configuration: style sheets, tips, help, word lists.
  for item in XSLT Help History TipOfTheDay.xml MotsVides.txt Synonymes.txt; do
    [[ -e "$first/$item" ]] && cp -r "$first/$item" "$second/"
  done
  # Relative shared folders lie one level up, in the first program folder; absolute ones stay.
  LC_ALL=C sed -E \
    -e 's/((Tracking(Texts|Images)|Workflow|Updates|Export(Texts|Images))Directory|Repository)="([^"/\\][^"]*)"/\1="..\/\5"/g' \
    "$first/Quillbox.xml" >"$second/Quillbox.xml"
  printf '%s\r\n' '[Identification]' 'Author=tbrezel' 'Email=tbrezel@courrier-du-quai.example' 'Group=Sports' \
    'Initials=TB' '[TipOfTheDay]' 'ShowTipsAtStartup=0' >"$second/Quillbox.ini"
  echo "Made the program folder of tbrezel: $second"
fi

$prepare_only && exit 0
program="$first/Quillbox"
[[ -x "$program" ]] || program="$repo/build/bin/Quillbox"
echo "Starting the editor as tbrezel (QUILLBOX_HOME=$second)"
QUILLBOX_HOME="$second" exec "$program"
