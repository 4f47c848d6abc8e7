#!/usr/bin/env bash
# The clang tools as a contributor runs them, on the build's compile
# commands and the tree's own settings (.clang-tidy, .clangd).
#   clang_tools.sh tidy <source dir> <build dir>
#     clang-tidy over every source of the programs (support/, launcher/,
#     cmdfront/, script/): fails on any warning or error it reports.
#   clang_tools.sh read <source dir> <build dir>
#     clang-tidy and clangd --check read test sources, which include the
#     C++ library's headers and GoogleTest's: fails on any error (a header
#     not found); the checks' own findings in test code are not counted.
# Without the tool it says so and ends with status 77 (the test is skipped).
set -uo pipefail
mode=$1 source_dir=$2 build_dir=$3
for tool in clang-tidy clangd; do
  if ! command -v "$tool" >/dev/null; then
    echo "no $tool found (tools/install-deps.sh installs it)"
    exit 77
  fi
done
cd "$source_dir" || exit 1
out=$(mktemp)
trap 'rm -f "$out"' EXIT

case $mode in
tidy)
  # Four at a time: the machine is shared with the rest of the suite.
  product=$(find support launcher cmdfront script -maxdepth 1 -name '*.cpp' | sort)
  printf '%s\n' $product |
    xargs -d '\n' -P 4 -n 8 clang-tidy -p "$build_dir" --quiet >"$out" 2>&1
  status=$?
  if grep -E '(warning|error):' "$out" || [ "$status" -ne 0 ]; then
    cat "$out"
    echo "clang-tidy (status $status) found the above in the programs' sources"
    exit 1
  fi
  echo "clang-tidy: nothing found in $(printf '%s\n' $product | wc -l) sources"
  ;;
read)
  sources=(tests/unit/quoting_test.cpp tests/harness/harness.cpp tests/package/package_run_test.cpp
           standin/recorder.cpp)
  failed=0
  for source in "${sources[@]}"; do
    # One cheap check: reading the source is what is tried.
    clang-tidy -p "$build_dir" --quiet --checks='-*,bugprone-argument-comment' "$source" >"$out" 2>&1
    if grep -E 'error:' "$out"; then
      echo "clang-tidy could not read $source"
      failed=1
    fi
  done
  if ! clangd --compile-commands-dir="$build_dir" --check="${sources[0]}" >"$out" 2>&1 ||
     ! grep -q 'All checks completed, 0 errors' "$out"; then
    grep -E '^E\[|error' "$out"
    echo "clangd --check could not read ${sources[0]}"
    failed=1
  fi
  [ "$failed" -eq 0 ] && echo "clang-tidy and clangd read ${#sources[@]} test sources"
  exit "$failed"
  ;;
*)
  echo "mode '$mode' is neither tidy nor read" >&2
  exit 2
  ;;
esac
