#!/usr/bin/env bash
# Installs the Debian packages the build (and, with --test, the tests) need,
# when they are missing. Needs root or sudo; does nothing when all are there.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
lists=("$here/packages-build.txt")
[ "${1:-}" = "--test" ] && lists+=("$here/packages-test.txt")

wanted=()
for list in "${lists[@]}"; do
  while read -r pkg _; do
    [ -z "$pkg" ] || [ "${pkg:0:1}" = "#" ] && continue
    wanted+=("$pkg")
  done < "$list"
done

missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Run as root or install sudo to add: ${missing[*]}" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
