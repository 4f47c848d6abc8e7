#!/bin/sh
# Makes the Japanese locale the code-page tests start programs in, once per
# build folder: make-locale.sh <folder>. Without Debian's locales package
# (localedef and the locale's sources) the tests cannot run: that fails.
set -eu
folder=$1
[ -f "$folder/ja_JP.UTF-8/LC_CTYPE" ] && exit 0
if ! command -v localedef >/dev/null; then
  echo "localedef not found: install Debian's locales package (tools/install-deps.sh does)" >&2
  exit 1
fi
mkdir -p "$folder"
if ! localedef -i ja_JP -f UTF-8 "$folder/ja_JP.UTF-8"; then
  echo "the locale ja_JP.UTF-8 could not be made: install Debian's locales package (tools/install-deps.sh does)" >&2
  exit 1
fi
