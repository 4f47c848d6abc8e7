#!/usr/bin/env bash
# Installs what is needed, builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

stop_wine() {
  WINEPREFIX="$PWD/build/windows/wineprefix" wineserver -k 2>/dev/null || true
}
trap stop_wine EXIT

# The Windows programs and their tests, under Wine off Windows.
cmake --preset windows
cmake --build --preset windows
# Starts that Wine failed under load and that were tried again, one line each.
retries=build/windows/start-retries.log
: > "$retries"
status=0
ctest --preset windows || status=$?
echo "start retries: $(wc -l < "$retries")"
[ "$status" -eq 0 ] || exit "$status"

# The platform-free sources natively, with AddressSanitizer and UBSan: their
# unit tables and short fuzzing runs.
cmake --preset native-sanitize
cmake --build --preset native-sanitize
ctest --preset native-sanitize
