#!/usr/bin/env bash
# Makes app/win32/korvani.ico from the drawing of the Linux desktop's icon
# (packaging/debian/icons/hicolor/scalable/apps/korvani.svg) with ImageMagick: an image with
# alpha for each size Windows asks for at 100 % to 200 % and for large icons, so the icon is
# sharp at any DPI. Run it after changing the drawing and commit the icon; the build only uses it.
#
#   bash app/win32/make_icon.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
drawing=$here/../../packaging/debian/icons/hicolor/scalable/apps/korvani.svg
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
images=()
for size in 16 20 24 32 40 48 64 256; do
  # Drawn at eight times the size and scaled down, for smooth edges.
  convert -background none -density $((96 * 8 * size / 32)) "$drawing" -resize "${size}x${size}" \
    -define png:color-type=6 "$work/$size.png"
  images+=("$work/$size.png")
done
convert "${images[@]}" "$here/korvani.ico"
identify "$here/korvani.ico"
