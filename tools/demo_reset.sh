#!/usr/bin/env bash
# Puts the demonstration newsroom back as shipped in a program folder (build/bin, where ./run.sh
# starts the editor, unless another is named): the files of demo/ as they are in the checkout, and
# nothing the editor or the user made there: previous versions, exports and sent copies, the send
# folder's files and logs, what waits in or was taken from the workflow, the tracking copies of
# later saves, the preferences (Quillbox.ini), the second user's folder Poste-tbrezel/ and what the
# demonstration servers received (Serveurs/). The executable stays. Close the editors first; the
# servers must be stopped (tools/demo_servers.sh stop).
#
#   tools/demo_reset.sh [PROGRAM_FOLDER]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
folder=$(cd "${1:-$repo/build/bin}" && pwd)

if "$repo/tools/demo_servers.sh" status --folder "$folder" >/dev/null 2>&1; then
  echo "demo_reset.sh: the demonstration servers run on $folder/Serveurs; stop them first:" >&2
  echo "  tools/demo_servers.sh stop --folder \"$folder\"" >&2
  exit 1
fi
cmake -DSRC="$repo/demo" -DDST="$folder" -DRESET=ON -P "$repo/tools/demo_folder.cmake"
echo "The demonstration newsroom in $folder is as shipped."
