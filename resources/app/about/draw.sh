#!/usr/bin/env bash
# Redraws the about box's picture (1012.jpg) in this folder.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -fPIC -O1 -o "$work/draw" "$here/DrawAbout.cpp" $(pkg-config --cflags --libs Qt6Gui) -ljpeg
QT_QPA_PLATFORM=offscreen "$work/draw" "$here"
