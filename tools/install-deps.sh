#!/usr/bin/env bash
# Installs what building and testing need on Debian 12 (as root, or with sudo).
set -euo pipefail
packages=(
  cmake ninja-build python3
  g++-mingw-w64-x86-64-posix   # the Windows cross compiler, posix threads
  gdb-mingw-w64                # the package test finds the release programs' debug files with it
  wine wine64                  # runs the programs and their tests off Windows
  procps util-linux            # pgrep, flock and script for the Wine wrapper and console tests
  googletest                   # GoogleTest sources, built for Windows
  nlohmann-json3-dev           # the tests read the stand-ins' JSON records
  clang libclang-rt-14-dev     # the sanitized native build and its fuzzers
)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi
