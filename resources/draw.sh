#!/usr/bin/env bash
# Redraws our own pictures. Each folder below resources/ that holds a drawing
# program (Draw*.cpp) has it built and run; the program writes its pictures
# into that folder.
#   resources/draw.sh                  every such folder
#   resources/draw.sh cash app/about   the folders named, relative to resources/
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
folders=("$@")
if [ ${#folders[@]} -eq 0 ]; then
  while IFS= read -r source; do
    folders+=("$(dirname "${source#"$here"/}")")
  done < <(find "$here" -name 'Draw*.cpp' | sort)
fi
for folder in "${folders[@]}"; do
  dir="$here/$folder"
  sources=("$dir"/Draw*.cpp)
  [ -e "${sources[0]}" ] || { echo "no drawing program (Draw*.cpp) in $dir" >&2; exit 1; }
  g++ -std=c++20 -fPIC -O1 -I"$here" -o "$work/draw" "${sources[@]}" $(pkg-config --cflags --libs Qt6Gui) -ljpeg
  QT_QPA_PLATFORM=offscreen "$work/draw" "$dir"
  echo "drew resources/$folder"
done
