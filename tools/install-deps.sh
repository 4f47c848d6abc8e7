#!/usr/bin/env bash
# Installs what building and testing need on Debian 12 (as root, or with
# sudo), and only what is missing: with everything installed it does nothing.
#   tools/install-deps.sh          install what is missing
#   tools/install-deps.sh --list   print the packages and what each is for
# Without apt-get it installs nothing: it names the packages (by their Debian
# names) and the commands it looked for, and fails if one is missing.
set -euo pipefail
# Debian package, a command it brings (or - for headers and sources), what for.
needs=(
  "cmake                       cmake                     the build"
  "ninja-build                 ninja                     the build"
  "python3                     python3                   the release archives' rewrite, the demo's record"
  "g++-mingw-w64-x86-64-posix  x86_64-w64-mingw32-g++-posix  the Windows cross compiler, posix threads"
  "gdb-mingw-w64               x86_64-w64-mingw32-gdb    the package test finds the programs' debug files with it"
  "wine                        wine                      runs the programs and their tests off Windows"
  "wine64                      wine64                    64-bit Wine"
  "procps                      pgrep                     the Wine wrapper"
  "util-linux                  flock                     the Wine wrapper"
  "bsdutils                    script                    a terminal for the console and interrupt tests"
  "locales                     localedef                 the Japanese locale the code-page tests run programs under (tests only)"
  "googletest                  -                         GoogleTest's sources, built for Windows (tests only)"
  "nlohmann-json3-dev          -                         the tests read the stand-ins' JSON records (tests only)"
  "clang                       clang++                   the sanitized native build and its fuzzers"
  "libclang-rt-14-dev          -                         the sanitizers' and libFuzzer's runtime"
  "clang-tidy                  clang-tidy                the lint test of the programs' sources (.clang-tidy)"
  "clangd                      clangd                    the test that the clang tools read the test sources"
  "clang-format                clang-format              the layout of new code (.clang-format)"
)

if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${needs[@]}"
  exit 0
fi

if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
  echo "No apt-get here: install these (Debian's names; tools/install-deps.sh --list says what each is for):" >&2
  lacking=0
  for line in "${needs[@]}"; do
    read -r package command _ <<<"$line"
    if [ "$command" = "-" ]; then
      echo "  $package" >&2
    elif command -v "$command" >/dev/null; then
      echo "  $package (found $command)" >&2
    else
      echo "  $package (no $command found)" >&2
      lacking=1
    fi
  done
  exit "$lacking"
fi

missing=()
for line in "${needs[@]}"; do
  read -r package _ <<<"$line"
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -gt 0 ] || exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installing ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
