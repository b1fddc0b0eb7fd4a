#!/usr/bin/env bash
# Renders the toolbar and tree icons (resources/icons/*.svg) to the PNG files the program embeds,
# at the two icon-set sizes and their double for high-density screens, and lists them in
# resources/icons.qrc. Run it after changing an SVG and commit the PNG files and the list: the
# build itself needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")/../resources/icons"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is needed (Debian package librsvg2-bin)" >&2; exit 1; }

mkdir -p png
rm -f png/*.png
for svg in *.svg; do
  name=${svg%.svg}
  if [[ $name == logo ]]; then sizes=(64 128); else sizes=(16 20 32 40); fi
  for size in "${sizes[@]}"; do
    rsvg-convert -w "$size" -h "$size" "$svg" -o "png/$name-$size.png"
  done
done

{
  echo '<!DOCTYPE RCC>'
  echo '<RCC version="1.0">'
  echo '<qresource prefix="/">'
  for png in png/*.png; do echo "  <file>icons/$png</file>"; done
  echo '</qresource>'
  echo '</RCC>'
} > ../icons.qrc
