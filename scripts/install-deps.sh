#!/usr/bin/env bash
# Installs everything the build and the tests need on Debian 12, for the x86_64 builds and the
# 32-bit (i386 multiarch) build. Idempotent: when every package is present it changes nothing
# and does not touch the network.
set -euo pipefail

# Host (amd64) packages: tools, libraries and test programs.
PACKAGES=(
  build-essential
  cmake
  pkg-config
  g++-multilib
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  libfreetype-dev
  libharfbuzz-dev
  zlib1g-dev
  libqpdf-dev
  libtinyxml2-dev
  nlohmann-json3-dev
  libpng-dev
  poppler-utils
  qpdf
  python3
  clang
  libclang-rt-14-dev
  qemu-user
  fonts-dejavu-core
  fonts-liberation
  fonts-wqy-microhei
)

# Libraries the 32-bit build links (co-installable with their amd64 forms on Debian 12).
PACKAGES_I386=(
  libfreetype-dev:i386
  libharfbuzz-dev:i386
  zlib1g-dev:i386
  libqpdf-dev:i386
  libtinyxml2-dev:i386
  libgtest-dev:i386
  libgmock-dev:i386
  libbenchmark-dev:i386
)

as_root() {
  if [[ $(id -u) -eq 0 ]]; then
    "$@"
  else
    sudo "$@"
  fi
}

is_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

need_update=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "install-deps: adding the i386 architecture"
  as_root dpkg --add-architecture i386
  need_update=1
fi

missing=()
for package in "${PACKAGES[@]}" "${PACKAGES_I386[@]}"; do
  is_installed "$package" || missing+=("$package")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "install-deps: everything is installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [[ $need_update -eq 1 || ! -d /var/lib/apt/lists || -z $(ls -A /var/lib/apt/lists 2>/dev/null) ]]; then
  as_root apt-get update -q
fi
# A package list older than the archive gives 404s: refresh once and retry.
if ! as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"; then
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
