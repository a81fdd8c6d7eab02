#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, if missing.
set -euo pipefail
packages=(
  g++ cmake make pkg-config
  libbox2d-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  xvfb xauth
  desktop-file-utils appstream dpkg-dev file
  python3
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq || true
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo apt-get update -qq || true
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
else
  echo "install-deps: please install these Debian packages: ${missing[*]}" >&2
  exit 1
fi
