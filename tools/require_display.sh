# Sourced by the scripts that start the editor: without a display the toolkit aborts it, so they
# say what to do instead. require_display NAME COMMAND: NAME speaks, COMMAND is what to run again.
require_display() {
  if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "$1: no display to show the editor on (DISPLAY and WAYLAND_DISPLAY are not set)." >&2
    echo "Start it from a desktop session, or under a virtual display: xvfb-run $2" >&2
    exit 1
  fi
}
