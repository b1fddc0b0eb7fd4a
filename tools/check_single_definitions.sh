#!/usr/bin/env bash
# A procedure defined twice in the library (a placeholder left beside the real one) links
# silently: the linker takes whichever object it meets first. Fails listing such symbols.
set -euo pipefail
library=$1
duplicates=$(nm --defined-only "$library" 2>/dev/null | awk '$2 ~ /^[TDB]$/ {print $3}' | sort | uniq -d)
if [[ -n "$duplicates" ]]; then
  echo "Defined more than once in $library:"
  echo "$duplicates" | c++filt
  exit 1
fi
