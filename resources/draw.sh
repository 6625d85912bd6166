#!/usr/bin/env bash
# Redraws the pictures of the named folders here (app, cash, lotto): each
# folder's DrawPictures.cpp is built and writes its PNG files into its folder.
#   resources/draw.sh lotto
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for name in "$@"; do
  g++ -std=c++20 -fPIC -O1 -I"$here" -o "$work/draw-$name" "$here/$name/DrawPictures.cpp" $(pkg-config --cflags --libs Qt6Gui)
  QT_QPA_PLATFORM=offscreen "$work/draw-$name" "$here/$name"
done
