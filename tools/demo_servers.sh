#!/usr/bin/env bash
# Starts or stops the demonstration newsroom's FTP server and mail sink, both on this machine
# (127.0.0.1), from Debian's python3-pyftpdlib and python3-aiosmtpd.
#
#   tools/demo_servers.sh [start|stop|status] [--folder PROGRAM_FOLDER] [--ftp-port N] [--smtp-port N]
#
# The program folder (build/bin, where ./run.sh starts the editor, unless --folder names another)
# gives the FTP users, passwords and folders of its Quillbox.xml. What the servers receive lands in
# PROGRAM_FOLDER/Serveurs: FTP/ (textes, photos, journaux, web/...) and Courrier/ (one file a mail).
# The editor sends to the standard ports, 21 and 25: opening them needs root, so the script asks
# sudo for it when it is not root; the servers then go on as the calling user. Other ports (0: any
# free one) serve tests. "stop" ends the servers that "start" left running for that folder.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
python=/usr/bin/python3

command=start
if [[ $# -gt 0 && "$1" != --* ]]; then
  command=$1
  shift
fi
folder="$repo/build/bin"
ftp_port=21
smtp_port=25
while [[ $# -gt 0 ]]; do
  case "$1" in
    --folder) folder=$2; shift 2 ;;
    --ftp-port) ftp_port=$2; shift 2 ;;
    --smtp-port) smtp_port=$2; shift 2 ;;
    *) echo "demo_servers.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
folder=$(cd "$folder" && pwd)
data="$folder/Serveurs"
pid_file="$data/demo_servers.pid"
log_file="$data/demo_servers.log"

running_pid() {
  [[ -f "$pid_file" ]] || return 1
  local pid
  pid=$(<"$pid_file")
  [[ "$pid" =~ ^[0-9]+$ ]] && kill -0 "$pid" 2>/dev/null && grep -q demo_servers.py "/proc/$pid/cmdline" 2>/dev/null &&
    echo "$pid"
}

start() {
  if pid=$(running_pid); then
    echo "The demonstration servers already run (process $pid); tools/demo_servers.sh stop ends them."
    grep '^READY' "$log_file" || true
    return 0
  fi
  if [[ $(id -u) -ne 0 ]] && (( ftp_port > 0 && ftp_port < 1024 || smtp_port > 0 && smtp_port < 1024 )); then
    echo "Ports $ftp_port and $smtp_port need root: asking sudo."
    exec sudo -- "$0" start --folder "$folder" --ftp-port "$ftp_port" --smtp-port "$smtp_port"
  fi
  [[ -f "$folder/Quillbox.xml" ]] || { echo "demo_servers.sh: no Quillbox.xml in $folder" >&2; exit 1; }
  "$python" -c 'import pyftpdlib, aiosmtpd' 2>/dev/null ||
    { echo "demo_servers.sh: python3-pyftpdlib and python3-aiosmtpd are needed (tools/install_deps.sh)" >&2; exit 1; }
  mkdir -p "$data"
  setsid "$python" -u "$repo/tools/demo_servers.py" "$folder" "$data" \
    --ftp-port "$ftp_port" --smtp-port "$smtp_port" </dev/null >"$log_file" 2>&1 &
  local pid=$!
  echo "$pid" >"$pid_file"
  for _ in $(seq 300); do
    if grep -q '^READY' "$log_file"; then
      echo "Demonstration servers started (process $pid): $(grep '^READY' "$log_file")"
      echo "FTP files:  $data/FTP"
      echo "Mail files: $data/Courrier"
      echo "Stop them with: tools/demo_servers.sh stop --folder \"$folder\""
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "demo_servers.sh: the servers did not start:" >&2
  cat "$log_file" >&2
  kill "$pid" 2>/dev/null || true
  rm -f "$pid_file"
  exit 1
}

stop() {
  local pid
  if ! pid=$(running_pid); then
    echo "No demonstration servers run for $folder."
    rm -f "$pid_file"
    return 0
  fi
  kill "$pid"
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$pid_file"
  echo "Demonstration servers stopped."
}

status() {
  local pid
  if pid=$(running_pid); then
    echo "Running (process $pid): $(grep '^READY' "$log_file")"
  else
    echo "Not running."
    return 1
  fi
}

case "$command" in
  start) start ;;
  stop) stop ;;
  status) status ;;
  *) echo "demo_servers.sh: start, stop or status, not $command" >&2; exit 2 ;;
esac
