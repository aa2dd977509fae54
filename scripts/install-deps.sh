#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks for building and testing,
# and does nothing when everything is already there.
set -euo pipefail

need_pkgs=(cmake make g++ python3 libgtest-dev libbenchmark-dev
           g++-mingw-w64-i686 wine wine32:i386 xvfb x11-utils x11-apps
           xdotool imagemagick locales unicode-data python3-numpy python3-pil
           fonts-wine fonts-arphic-gbsn00lp fonts-arphic-uming fonts-wqy-zenhei
           fonts-wqy-microhei xfonts-wqy python3-fonttools liberfa-dev)

missing=()
for p in "${need_pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
