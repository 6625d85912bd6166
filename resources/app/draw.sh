#!/usr/bin/env bash
# Redraws the manager's pictures (list tiles 1000-1003, status marks
# 1004-1011, the calibration cursor, the tool-bar images and the window icon)
# in this folder.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -fPIC -O1 -o "$work/draw" "$here/DrawPictures.cpp" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/draw" "$here"
